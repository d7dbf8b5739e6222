// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace writing {

// An advisory lock (flock) on the files written for one output, held through a lock file
// beside it, so that two runs of vuvmake writing the same output take turns instead of mixing
// their files. Programs that do not ask for the lock are not kept out. The lock file is removed
// when the lock is let go.
class OutputLock {
public:
    // Takes the lock, waiting at most `wait` while another run holds it; `waiting` is called
    // once when it has to wait. Throws OutputError, or Interrupted under an InterruptGuard.
    OutputLock(const std::string& output, std::chrono::milliseconds wait,
               const std::function<void()>& waiting);
    OutputLock(const OutputLock&) = delete;
    OutputLock& operator=(const OutputLock&) = delete;
    ~OutputLock();

    // ".vuvmake-" and 16 hex digits from the output's name, then ".lock", in its folder: the
    // same for every run that writes that output, and short enough for any folder.
    static std::string LockFilePath(const std::string& output);

private:
    std::string path_;
    int fd_ = -1;
};

} // namespace writing
