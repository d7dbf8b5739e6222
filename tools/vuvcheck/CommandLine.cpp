// SPDX-License-Identifier: MIT
#include "CommandLine.h"

namespace vuvcheck {

CommandLine ParseCommandLine(const std::vector<std::string>& args)
{
    CommandLine line;
    bool help = false;
    bool version = false;
    bool optionsEnded = false;
    for (const std::string& arg : args) {
        if (optionsEnded || arg == "-" || arg.empty() || arg.front() != '-') {
            line.files.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "-h" || arg == "--help") {
            help = true;
        } else if (arg == "--version") {
            version = true;
        } else if (arg == "--tsv") {
            line.tsv = true;
        } else {
            line.action = CommandLine::Action::UsageError;
            line.error = "неизвестный параметр «" + arg + "»";
            return line;
        }
    }
    if (help) {
        line.action = CommandLine::Action::Help;
    } else if (version) {
        line.action = CommandLine::Action::Version;
    } else if (line.files.empty()) {
        line.action = CommandLine::Action::UsageError;
        line.error = "не указан файл";
    } else if (line.tsv && line.files.size() > 1) {
        line.action = CommandLine::Action::UsageError;
        line.error = "с --tsv проверяется один файл";
    }
    return line;
}

} // namespace vuvcheck
