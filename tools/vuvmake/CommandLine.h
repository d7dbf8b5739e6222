// SPDX-License-Identifier: MIT
#pragma once

#include "reading/CardMaker.h"
#include "services/ReadLimit.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vuvmake {

struct Options {
    std::string input; // "-" is standard input
    std::optional<std::string> output;
    std::optional<std::u16string> name;
    reading::MakeOptions make; // how the list is read
    bool force = false;
    std::optional<std::string> sheet;             // which sheet of a workbook
    std::optional<std::string> deck;              // which deck of an Anki package
    std::uint64_t maxSize = services::kReadLimit; // bytes read from the input at most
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

// The options as --help lists them, one a line, from the same table the parser reads.
std::string OptionsHelp();

} // namespace vuvmake
