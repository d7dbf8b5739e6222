// SPDX-License-Identifier: MIT
#pragma once

#include "services/ReadLimit.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vuvmake {

enum class InputFormat { ByName, Tsv, Csv };

struct Options {
    std::string input; // "-" is standard input
    std::optional<std::string> output;
    std::optional<std::u16string> name;
    InputFormat format = InputFormat::ByName;
    int firstColumn = 1;
    int secondColumn = 2;
    std::optional<char16_t> replaceLt;
    bool force = false;
    std::optional<std::string> sheet;             // which sheet of a workbook
    std::optional<std::string> deck;              // which deck of an Anki package
    std::uint64_t maxSize = platform::kReadLimit; // bytes read from the input at most
};

enum class Action { Make, Help, Version, Refuse };

struct CommandLine {
    Action action = Action::Make;
    Options options;
    std::string problem; // for Refuse: what is wrong, in Russian
};

// Arguments after the program's name. Options may come before or after the input, as
// "--name NAME" or "--name=NAME" ("-o FILE" or "-oFILE"); "--" ends them.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

} // namespace vuvmake
