// SPDX-License-Identifier: MIT
#include "TerminalText.h"

#include <cstdio>

namespace vuvcheck {
namespace {

// "\x1b" for a byte, "\u0085" for a C1 character.
std::string escaped(unsigned value, bool character)
{
    char buffer[8];
    if (character) {
        std::snprintf(buffer, sizeof buffer, "\\u%04x", value);
    } else {
        std::snprintf(buffer, sizeof buffer, "\\x%02x", value);
    }
    return buffer;
}

// Length of the UTF-8 sequence at i if it is a whole one, else 0. Strictness does not matter
// here: only whether the bytes belong together on the terminal.
std::size_t sequenceLength(std::string_view bytes, std::size_t i)
{
    const auto lead = static_cast<unsigned char>(bytes[i]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (lead >= 0xF5 || length == 0 || bytes.size() - i < length) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) {
            return 0;
        }
    }
    return length;
}

} // namespace

std::string TerminalSafe(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x20 || c == 0x7F) {
            out += c == '\n' ? "\\n" : c == '\r' ? "\\r" : c == '\t' ? "\\t" : escaped(c, false);
            ++i;
            continue;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        const std::size_t length = sequenceLength(bytes, i);
        if (length == 0) {
            if (c <= 0x9F) {
                out += escaped(c, false);
            } else {
                out += static_cast<char>(c);
            }
            ++i;
            continue;
        }
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        if (c == 0xC2 && second <= 0x9F) { // U+0080 to U+009F
            out += escaped(0x80u + (second & 0x1Fu), true);
        } else {
            out.append(bytes.substr(i, length));
        }
        i += length;
    }
    return out;
}

} // namespace vuvcheck
