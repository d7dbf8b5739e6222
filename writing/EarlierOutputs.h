// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace writing {

// A file an earlier run may have left beside the output.
struct EarlierFile {
    std::string path;
    std::size_t part = 0; // K of OUTPUT-K.vuv; 0 for a leftover
    bool regular = false;
    std::optional<std::string> listName; // as it stands in a file vuvmake wrote
};

struct EarlierOutputs {
    std::vector<EarlierFile> parts;     // OUTPUT-1.vuv, OUTPUT-2.vuv..., in order of K
    std::vector<EarlierFile> leftovers; // temporaries and set-aside files of a killed run
};

// Reads the output's folder once.
EarlierOutputs FindEarlierOutputs(const std::string& output);

// "NAME K/N" taken apart, as PlanOutputs names a part.
struct PartName {
    std::string name;
    std::size_t part = 0;
    std::size_t parts = 0;
};
std::optional<PartName> SplitPartName(const std::string& listName);

} // namespace writing
