// SPDX-License-Identifier: MIT
#include "Finding.h"

#include <cstdio>

namespace tools {

// Any value outside the three listed cases falls through to an empty string.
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
    return "";
}

std::string BadByteMessage(unsigned char byte, std::string_view why)
{
    char hex[8];
    // Always two uppercase hex digits: byte 0x1B with why "x" gives "байт 0x1B x".
    std::snprintf(hex, sizeof hex, "0x%02X", byte);
    std::string message = std::string("байт ") + hex + " ";
    message += why;
    return message;
}

} // namespace tools
