// SPDX-License-Identifier: MIT
#include "Export.h"

#include "CardFileWriter.h"
#include "StagedFiles.h"

#include <filesystem>

namespace writing {

std::vector<std::string> ExistingFiles(const std::vector<PlannedFile>& plan)
{
    std::vector<std::string> existing;
    for (const PlannedFile& file : plan) {
        std::error_code error;
        if (std::filesystem::exists(file.path, error)) {
            existing.push_back(file.path);
        }
    }
    return existing;
}

void WritePlannedFiles(const std::vector<PlannedFile>& plan, const reading::CardList& cards,
                       bool replace)
{
    StagedFiles files(replace);
    for (const PlannedFile& file : plan) {
        files.Stage(file.path, CardFileText(cards, file.begin, file.end, file.listName));
    }
    files.Commit();
}

} // namespace writing
