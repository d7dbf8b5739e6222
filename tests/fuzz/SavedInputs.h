// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace fuzzing {

// The regular files of the given folders with their bytes: the inputs a fuzzer was seeded
// with or found, for a test to replay.
inline std::vector<std::pair<std::string, std::string>>
SavedInputs(const std::vector<std::filesystem::path>& folders)
{
    std::vector<std::pair<std::string, std::string>> inputs;
    for (const auto& folder : folders) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.is_regular_file()) {
                std::ifstream in(entry.path(), std::ios::binary);
                inputs.emplace_back(entry.path().string(),
                                    std::string{std::istreambuf_iterator<char>(in), {}});
            }
        }
    }
    return inputs;
}

} // namespace fuzzing
