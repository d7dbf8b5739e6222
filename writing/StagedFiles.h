// SPDX-License-Identifier: MIT
#pragma once

#include "findings/Remedy.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace writing {

// A file that could not be written; what() names it, says why and what was put back, in
// Russian.
class OutputError : public findings::RemediedError {
public:
    using findings::RemediedError::RemediedError;
};

// Writes a set of files all or none. Each is written to a temporary file in its own folder
// first; only when every one is complete do they go into place: the files they replace, and
// those to be taken away, are renamed aside, the new ones renamed in, and then what was set
// aside is removed. If any step fails, or SIGINT, SIGTERM or SIGHUP arrive while an
// InterruptGuard lives, the new files are taken out again, what was set aside is put back and
// the temporaries are removed. Temporaries are named ".vuvmake-" and 16 hex digits, so they
// fit in any folder the set fits in.
class StagedFiles {
public:
    // Without replace, a file that is already there is never overwritten, even one that
    // appears while the set is being written.
    explicit StagedFiles(bool replace) : replace_(replace) {}
    StagedFiles(const StagedFiles&) = delete;
    StagedFiles& operator=(const StagedFiles&) = delete;
    ~StagedFiles();

    // Writes bytes to a temporary beside path. A file it will replace gives it its mode, and
    // its owner and group where the user may set them. Throws OutputError or Interrupted.
    void Stage(const std::string& path, std::string_view bytes);

    // Takes the file at path away in the same step (it is set aside with the replaced ones).
    void Remove(const std::string& path);

    // Puts the set in place. Throws OutputError or Interrupted, after undoing every step; the
    // text then says what was put back, and where a file is that could not be.
    void Commit();

    // Called before each step of Commit; lets a test fail or interrupt any one of them.
    void SetStepHook(std::function<void()> hook) { stepHook_ = std::move(hook); }

private:
    struct Staged {
        std::string temporary;
        std::string path;
    };
    struct SetAside {
        std::string path;
        std::string aside;
    };

    void step() const;
    void setAside(const std::string& path, std::vector<SetAside>& moved) const;
    std::string undo(const std::vector<std::string>& placed,
                     const std::vector<SetAside>& moved) const;
    void removeTemporaries();

    bool replace_;
    std::vector<Staged> staged_;
    std::vector<std::string> removals_;
    std::function<void()> stepHook_;
};

} // namespace writing
