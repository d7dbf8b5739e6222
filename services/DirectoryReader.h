// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

namespace services {

struct DirectoryEntries {
    std::vector<std::string> folders; // not hidden, in no particular order
    std::vector<std::string> files;   // not hidden, not folders, in no particular order
};

// Lists a folder with at most one look at each entry (none where the folder gives its type),
// leaving out hidden names (those starting with '.').
// Throws FileError: "File access denied" when access is denied, "I/O error N" with the system's
// code otherwise.
DirectoryEntries ReadDirectory(const std::string& path);

} // namespace services
