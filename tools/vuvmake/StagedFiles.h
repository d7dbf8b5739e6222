// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vuvmake {

// A file that could not be written; what() names it and says why, in Russian.
class OutputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes a set of files all or none: each is written to a temporary file in its own folder
// first, and only when every one is complete are they renamed into place. Temporaries left
// when the set is not committed are removed.
class StagedFiles {
public:
    // Without replace, a file that is already there is never overwritten, even one that
    // appears while the set is being written.
    explicit StagedFiles(bool replace) : replace_(replace) {}
    StagedFiles(const StagedFiles&) = delete;
    StagedFiles& operator=(const StagedFiles&) = delete;
    ~StagedFiles();

    // Writes bytes to a temporary beside path. Throws OutputError.
    void Stage(const std::string& path, std::string_view bytes);

    // Renames every temporary into place. Throws OutputError; the files put in place before
    // the failure are then removed again, unless they replaced files that were there.
    void Commit();

private:
    struct Staged {
        std::string temporary;
        std::string path;
    };

    bool replace_;
    std::vector<Staged> staged_;
};

} // namespace vuvmake
