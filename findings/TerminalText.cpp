// SPDX-License-Identifier: MIT
#include "TerminalText.h"

#include "services/TextDecoding.h"
#include "services/Utf8.h"

#include <algorithm>
#include <cstdio>

namespace findings {
namespace {

// "\x1b" for a byte, "\u0085" for a character.
std::string hexEscape(unsigned value, bool character)
{
    char buffer[12];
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
    // i must be below bytes.size(); appendEscaped calls this only inside its loop.
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (!services::IsUtf8MultiByteLead(lead)) {
        return 0;
    }
    const std::size_t length = services::Utf8LengthByLead(lead);
    // A sequence cut off by the end of the text counts as no sequence, so its bytes are escaped or
    // kept one at a time.
    if (bytes.size() - i < length) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if (!services::IsUtf8Continuation(static_cast<unsigned char>(bytes[i + k]))) {
            return 0;
        }
    }
    return length;
}

// U+0080 to U+009F, U+202A to U+202E and U+2066 to U+2069, from their UTF-8 bytes.
unsigned escapedCharacter(std::string_view sequence)
{
    const auto byte = [&](std::size_t k) {
        return static_cast<unsigned char>(sequence[k]);
    };
    if (sequence.size() == 2 && byte(0) == 0xC2 && byte(1) <= 0x9F) {
        return byte(1);
    }
    if (sequence.size() == 3 && byte(0) == 0xE2) {
        // The code point is built from the lead and both continuation bytes, e.g. E2 80 AE gives
        // 0x202E; 0 means "leave as is", and no sequence accepted here can yield it.
        char32_t cp = services::Utf8LeadBits(byte(0), 3);
        cp = services::AppendUtf8Continuation(cp, byte(1));
        cp = services::AppendUtf8Continuation(cp, byte(2));
        if ((cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069)) {
            return cp;
        }
    }
    return 0;
}

void appendEscaped(std::string& out, std::string_view bytes)
{
    for (std::size_t i = 0; i < bytes.size();) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x20 || c == 0x7F) {
            // Newline, return and tab get their C escapes; other C0 controls and DEL get two hex
            // digits, e.g. ESC gives \x1b.
            out += c == '\n' ? "\\n" : c == '\r' ? "\\r" : c == '\t' ? "\\t" : hexEscape(c, false);
            ++i;
        } else if (c == '\\') {
            out += "\\\\";
            ++i;
        } else if (c < 0x80) {
            // The printable ASCII from here goes at once.
            std::size_t run = i + 1;
            // The test holds whether char is signed or not: a byte of 0x80 or more fails either
            // the lower or the upper bound, so the run stops before it.
            while (run < bytes.size() && bytes[run] >= 0x20 && bytes[run] < 0x7F &&
                   bytes[run] != '\\') {
                ++run;
            }
            out.append(bytes.substr(i, run - i));
            i = run;
        } else if (const std::size_t length = sequenceLength(bytes, i)) {
            const std::string_view sequence = bytes.substr(i, length);
            const unsigned character = escapedCharacter(sequence);
            if (character != 0) {
                out += hexEscape(character, true);
            } else {
                out.append(sequence);
            }
            i += length;
        } else {
            // A lone byte from 0x80 to 0x9F is escaped as a C1 control; 0xA0 to 0xFF is copied,
            // e.g. a Latin-1 0xE9 stays a single byte.
            out += c <= 0x9F ? hexEscape(c, false) : std::string(1, static_cast<char>(c));
            ++i;
        }
    }
}

// One string, grown once, for the marks and the escaped text between them.
std::string quote(std::string_view utf8, bool cut)
{
    std::string quoted;
    // The marks take 7 bytes in UTF-8, « and » two each and … three, so 8 extra cover them when
    // nothing needs escaping.
    quoted.reserve(utf8.size() + 8);
    quoted += "«";
    appendEscaped(quoted, utf8);
    quoted += cut ? "…»" : "»";
    return quoted;
}

} // namespace

std::string EscapeForTerminal(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    appendEscaped(out, bytes);
    return out;
}

std::string QuotePath(std::string_view path)
{
    return "«" + EscapeForTerminal(path) + "»";
}

std::string QuoteForMessage(std::u16string_view text, std::size_t limit)
{
    std::size_t units = 0;
    // A surrogate pair counts as one character and a lone surrogate as one unit, e.g. with limit 2
    // the text "a" followed by a pair takes all 3 units.
    for (std::size_t characters = 0; units < text.size() && characters < limit; ++characters) {
        const bool pair = services::IsHighSurrogate(text[units]) && units + 1 < text.size() &&
                          services::IsLowSurrogate(text[units + 1]);
        units += pair ? 2 : 1;
    }
    // The ellipsis is added only when units stopped short of the end: a text of exactly limit
    // characters is quoted whole.
    return quote(services::ToUtf8(text.substr(0, units)), units < text.size());
}

std::string QuoteUtf8ForMessage(std::string_view utf8, std::size_t limit)
{
    std::size_t end = 0;
    for (std::size_t characters = 0; end < utf8.size() && characters < limit; ++characters) {
        const auto lead = static_cast<unsigned char>(utf8[end]);
        // The lead alone gives each character's length, as the text is taken to be valid UTF-8
        // already.
        end += services::Utf8LengthByLead(lead);
    }
    // A last sequence cut off by the end could push end past the size; it is clamped so substr and
    // the cut test stay within the text.
    end = std::min(end, utf8.size());
    return quote(utf8.substr(0, end), end < utf8.size());
}

} // namespace findings
