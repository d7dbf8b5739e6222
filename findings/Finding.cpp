// SPDX-License-Identifier: MIT
#include "Finding.h"

#include "TerminalText.h"

#include <cstdio>

namespace findings {

const char* SeverityWord(Severity severity)
{
    switch (severity) {
    case Severity::Error:
        return "ошибка";
    case Severity::Warning:
        return "предупреждение";
    case Severity::Info:
        return "сведения";
    }
    // Reached only for a value outside the three enumerators.
    return "";
}

// Sums the pieces' sizes first, so the message is reserved once and no append reallocates.
std::string JoinedMessage(std::initializer_list<std::string_view> pieces)
{
    std::size_t size = 0;
    for (const std::string_view piece : pieces) {
        size += piece.size();
    }
    std::string message;
    message.reserve(size);
    for (const std::string_view piece : pieces) {
        message += piece;
    }
    return message;
}

void AppendFinding(std::string& out, std::string_view name, const Finding& finding)
{
    out += name;
    // Without a place, it is line and column: "a.txt:3:7: ошибка: …"; with an empty place, only
    // the name comes before ": ".
    if (!finding.place) {
        out += ':';
        out += std::to_string(finding.line);
        out += ':';
        out += std::to_string(finding.column);
    } else if (!finding.place->empty()) {
        out += ':';
        out += EscapeForTerminal(*finding.place);
    }
    out += ": ";
    out += SeverityWord(finding.severity);
    out += ": ";
    out += finding.message;
    // The remedy's wording starts with its own joining mark, so it goes straight after the
    // message.
    out += CommandLineRemedy(finding.remedy);
}

std::string BadByteMessage(unsigned char byte, std::string_view why)
{
    char hex[8];
    // "0x%02X" writes two upper-case hex digits, five characters with the terminator, within the
    // eight-byte buffer.
    std::snprintf(hex, sizeof hex, "0x%02X", byte);
    std::string message = std::string("байт ") + hex + " ";
    message += why;
    return message;
}

} // namespace findings
