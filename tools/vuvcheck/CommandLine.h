// SPDX-License-Identifier: MIT
#pragma once

#include "services/ReadLimit.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vuvcheck {

// What the command line asks for. Options may stand anywhere before "--"; after it every
// argument is a file. "-" is standard input.
struct CommandLine {
    enum class Action { Check, Help, Version, UsageError };

    Action action = Action::Check;
    bool tsv = false;
    std::uint64_t maxSize = services::kReadLimit; // bytes read from one file at most
    std::vector<std::string> files;
    std::string error; // for UsageError, one line without the program's name
};

CommandLine ParseCommandLine(const std::vector<std::string>& args);

} // namespace vuvcheck
