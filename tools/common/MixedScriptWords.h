// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace tools {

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

struct WordSpan {
    std::size_t offset = 0;
    std::size_t length = 0;
};

// Words (runs of Latin and Cyrillic letters) that mix both alphabets, such as "кoшка" with a
// Latin o: they look right and never match what the learner types or expects.
std::vector<WordSpan> MixedScriptWords(std::u16string_view text);

} // namespace tools
