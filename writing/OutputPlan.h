// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace writing {

struct PlannedFile {
    std::string path;
    std::string listName;  // UTF-8, as the list tag holds it
    std::size_t begin = 0; // cards [begin, end)
    std::size_t end = 0;
};

// The trainer reads at most this many cards from one file.
std::size_t CardsPerFile();

// The files that `cards` cards make: one at `output`, or, past the trainer's limit, the fewest
// files of at most CardsPerFile() cards, as equal as can be (the first ones a card more), at
// OUTPUT-1.vuv, OUTPUT-2.vuv... named "NAME 1/3", "NAME 2/3"... The name is given as the user
// wrote it; its '&' are doubled here.
std::vector<PlannedFile> PlanOutputs(const std::string& output, std::size_t cards,
                                     std::u16string_view name);

// The list name as the list tag holds it: '&' doubled, in UTF-8.
std::string StoredListName(std::u16string_view name);

// Part `number` of a split output: OUTPUT-NUMBER with OUTPUT's extension.
std::string PartPath(const std::string& output, std::size_t number);

// The input's path with .vuv in place of its extension.
std::string DefaultOutput(const std::string& input);

// The input's file name without its extension, read as file names from old media are (UTF-8,
// else Windows-1251); "слова" for standard input.
std::u16string DefaultListName(const std::string& input);

} // namespace writing
