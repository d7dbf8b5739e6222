// SPDX-License-Identifier: MIT
#pragma once

#include "reading/ReadingOptions.h"

#include <optional>
#include <string>
#include <vector>

namespace vuvmake {

// What to read and how (the reading options every reader of word lists shares), and where the
// cards go.
struct Options : reading::ReadingOptions {
    std::string input; // "-" is standard input
    std::optional<std::string> output;
    std::optional<std::u16string> name;
    bool force = false;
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
