// SPDX-License-Identifier: MIT
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace vuvcheck {

// A standard stream written through stdio so that a failed write is noticed, as coreutils do
// at exit. A reader that went away early (EPIPE) is not a failure: writing just stops.
class Output {
public:
    explicit Output(std::FILE* stream) : stream_(stream) {}

    void Write(std::string_view text);
    // Flushes; false when a write failed for any other reason than EPIPE.
    bool Finish();
    std::string ErrorText() const;

private:
    void failed(int error);

    std::FILE* stream_;
    bool readerGone_ = false;
    int error_ = 0;
};

} // namespace vuvcheck
