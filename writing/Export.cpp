// SPDX-License-Identifier: MIT
#include "Export.h"

#include <filesystem>

namespace writing {

std::vector<std::string> ExistingFiles(const std::vector<PlannedFile>& plan)
{
    std::vector<std::string> existing;
    for (const PlannedFile& file : plan) {
        // With an error_code, a path whose existence cannot be checked counts as absent instead of
        // throwing.
        std::error_code error;
        if (std::filesystem::exists(file.path, error)) {
            existing.push_back(file.path);
        }
    }
    return existing;
}

} // namespace writing
