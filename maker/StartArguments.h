// SPDX-License-Identifier: MIT
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace maker {

enum class StartAction { OpenWindow, Help, Version, Refuse };

// What the command line asks for, read before the application object exists: help and
// version need no display, and Qt is handed only the options that are its own.
struct StartArguments {
    StartAction action = StartAction::OpenWindow;
    std::optional<std::string> file;
    // Qt's own start-up options (-platform NAME, -reverse, ...), in the order given.
    std::vector<std::string> qtOptions;
    std::string problem; // why the command line is refused
};

// args without the program's name.
StartArguments ReadStartArguments(const std::vector<std::string>& args);

// What the program prints for an action other than OpenWindow, and its exit status.
int AnswerWithoutWindow(const StartArguments& arguments, std::ostream& out, std::ostream& err);

} // namespace maker
