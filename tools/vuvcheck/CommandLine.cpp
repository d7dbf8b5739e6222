// SPDX-License-Identifier: MIT
#include "CommandLine.h"

#include "findings/ByteSize.h"

#include <string_view>

namespace vuvcheck {
namespace {

// The attached form, as in --max-size=2G.
constexpr std::string_view kMaxSizeIs = "--max-size=";

} // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args)
{
    CommandLine line;
    bool help = false;
    bool version = false;
    bool optionsEnded = false;
    // The first bad option ends parsing, so later arguments are never looked at.
    const auto refuse = [&](std::string error) {
        line.action = CommandLine::Action::UsageError;
        line.error = std::move(error);
        return line;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // "-", an empty argument, anything not starting with '-', and everything after "--" is a
        // file name.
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
        } else if (arg == "--max-size" || arg.starts_with(kMaxSizeIs)) {
            if (arg == "--max-size" && i + 1 == args.size()) {
                return refuse("параметру --max-size нужно значение");
            }
            // The separate form always takes the next argument, so in "--max-size --tsv" the text
            // "--tsv" becomes the size and is refused.
            const std::string value =
                arg == "--max-size" ? args[++i] : arg.substr(kMaxSizeIs.size());
            const auto size = findings::ParseByteSize(value);
            if (!size) {
                return refuse("--max-size ждёт размер, например 2G или 500M, а не «" + value + "»");
            }
            // A later --max-size overrides an earlier one.
            line.maxSize = *size;
        } else {
            return refuse("неизвестный параметр «" + arg + "»");
        }
    }
    // Help wins over version, and both win over a missing file or --tsv with several files. An
    // unknown option has already returned, so it wins over all of them.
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
