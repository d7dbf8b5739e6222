// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string_view>

namespace findings {

// The letters both tools count: Latin with its Western European extensions, and Cyrillic.
inline bool IsLatinLetter(char32_t c)
{
    return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') ||
           (c >= 0x00C0 && c <= 0x024F && c != 0x00D7 && c != 0x00F7);
}

inline bool IsCyrillicLetter(char32_t c)
{
    return c >= 0x0400 && c <= 0x04FF;
}

// A letter of either alphabet; ASCII, most of any text, is told in two comparisons.
inline bool IsWordLetter(char32_t c)
{
    if (c < 0x80) {
        const char32_t lower = c | 0x20; // 'A'..'Z' to 'a'..'z'; nothing else lands there
        return lower >= U'a' && lower <= U'z';
    }
    return IsLatinLetter(c) || IsCyrillicLetter(c);
}

// Walks units [begin, end) of a text once, forward, and hands each word (a run of Latin and
// Cyrillic letters) that mixes both alphabets to mixed(start, end), such as "кoшка" with a
// Latin o: such words look right and never match what the learner types or expects.
// read(i, length) is the character at unit i, setting length to the units it takes. A
// character that is no letter goes to other(i, c, length), which returns where to go on: past
// it, or past more when it starts something the caller reads whole.
template <typename Read, typename Mixed, typename Other>
void ScanMixedScriptWords(std::size_t begin, std::size_t end, Read&& read, Mixed&& mixed,
                          Other&& other)
{
    std::size_t i = begin;
    while (i < end) {
        std::size_t length = 0;
        const char32_t c = read(i, length);
        if (!IsWordLetter(c)) {
            i = other(i, c, length);
            continue;
        }
        const std::size_t start = i;
        bool latin = IsLatinLetter(c);
        bool cyrillic = IsCyrillicLetter(c);
        for (i += length; i < end; i += length) {
            const char32_t letter = read(i, length);
            if (!IsWordLetter(letter)) {
                break;
            }
            latin = latin || IsLatinLetter(letter);
            cyrillic = cyrillic || IsCyrillicLetter(letter);
        }
        if (latin && cyrillic) {
            mixed(start, i);
        }
    }
}

// Hands each word of text that mixes both alphabets to mixed(offset, length), in order.
template <typename Mixed> void ForEachMixedScriptWord(std::u16string_view text, Mixed&& mixed)
{
    // Every letter either alphabet has is one unit: a surrogate is no letter, whole or not.
    const auto read = [text](std::size_t i, std::size_t& length) {
        length = 1;
        return char32_t(text[i]);
    };
    ScanMixedScriptWords(
        0, text.size(), read,
        [&mixed](std::size_t start, std::size_t end) { mixed(start, end - start); },
        [](std::size_t i, char32_t, std::size_t length) { return i + length; });
}

} // namespace findings
