// SPDX-License-Identifier: MIT
#include "TerminalText.h"

#include "platform/TextDecoding.h"

#include <cstdio>

namespace tools {
namespace {

// \xhh for a byte, \uhhhh for a code point.
std::string hexEscape(bool codePoint, unsigned value)
{
    char buffer[12];
    if (codePoint) {
        std::snprintf(buffer, sizeof buffer, "\\u%04x", value);
    } else {
        std::snprintf(buffer, sizeof buffer, "\\x%02x", value);
    }
    return buffer;
}

// The escape for one code point, or empty when it may be shown as it is.
std::string escapeOf(char32_t cp)
{
    switch (cp) {
    case U'\n':
        return "\\n";
    case U'\r':
        return "\\r";
    case U'\t':
        return "\\t";
    case U'\\':
        return "\\\\";
    default:
        break;
    }
    // C0 controls and DEL become \xhh; the four with short forms were caught above, so 0x1B gives
    // \x1b.
    if (cp < 0x20 || cp == 0x7F) {
        return hexEscape(false, static_cast<unsigned>(cp));
    }
    const bool c1 = cp >= 0x80 && cp <= 0x9F;
    const bool bidi = (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069);
    if (c1 || bidi) {
        return hexEscape(true, static_cast<unsigned>(cp));
    }
    return {};
}

} // namespace

std::string EscapeForTerminal(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        // One character at a time, so that a byte that is not UTF-8 is named alone.
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The length follows the lead byte alone; leads that cannot start UTF-8 are weeded out by
        // the range test below.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        std::u16string decoded;
        const std::string_view piece = utf8.substr(i, length);
        // Only a complete sequence with a valid lead that decodes is kept whole; otherwise just
        // its first byte is named, and the bytes after it are looked at one by one.
        if (lead >= 0xC2 && lead <= 0xF4 && piece.size() == length &&
            !platform::DecodeUtf8(piece, decoded)) {
            char32_t cp = decoded[0];
            if (decoded.size() == 2) {
                // Joins a surrogate pair: F0 9F 98 80 decodes to D83D DE00, giving 0x10000 + (0x3D
                // << 10) + 0x200 = 0x1F600.
                cp = 0x10000 + ((cp - 0xD800) << 10) + (decoded[1] - 0xDC00u);
            }
            const std::string escape = escapeOf(cp);
            out += escape.empty() ? std::string(piece) : escape;
            i += length;
        } else if (lead < 0x80) {
            const std::string escape = escapeOf(lead);
            out += escape.empty() ? std::string(1, utf8[i]) : escape;
            ++i;
        } else {
            out += hexEscape(false, lead);
            ++i;
        }
    }
    return out;
}

std::string QuoteForMessage(std::u16string_view text, std::size_t limit)
{
    std::size_t units = 0;
    std::size_t characters = 0;
    // A surrogate pair counts as one character, so the limit never splits a pair; a lone surrogate
    // counts as one unit.
    while (units < text.size() && characters < limit) {
        const bool pair = text[units] >= 0xD800 && text[units] <= 0xDBFF &&
                          units + 1 < text.size() && text[units + 1] >= 0xDC00 &&
                          text[units + 1] <= 0xDFFF;
        units += pair ? 2 : 1;
        ++characters;
    }
    // With limit 40 and 50 plain units, units stops at 40 and "…" follows the escaped text.
    const bool cut = units < text.size();
    return "«" + EscapeForTerminal(platform::ToUtf8(text.substr(0, units))) + (cut ? "…" : "") +
           "»";
}

} // namespace tools
