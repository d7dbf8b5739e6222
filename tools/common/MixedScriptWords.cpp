// SPDX-License-Identifier: MIT
#include "MixedScriptWords.h"

namespace tools {
namespace {

bool isLatinLetter(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
           (c >= 0x00C0 && c <= 0x024F && c != 0x00D7 && c != 0x00F7);
}

bool isCyrillicLetter(char16_t c)
{
    return c >= 0x0400 && c <= 0x04FF;
}

} // namespace

std::vector<WordSpan> MixedScriptWords(std::u16string_view text)
{
    std::vector<WordSpan> words;
    std::size_t i = 0;
    while (i < text.size()) {
        if (!isLatinLetter(text[i]) && !isCyrillicLetter(text[i])) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        bool latin = false;
        bool cyrillic = false;
        for (; i < text.size() && (isLatinLetter(text[i]) || isCyrillicLetter(text[i])); ++i) {
            latin = latin || isLatinLetter(text[i]);
            cyrillic = cyrillic || isCyrillicLetter(text[i]);
        }
        if (latin && cyrillic) {
            words.push_back({start, i - start});
        }
    }
    return words;
}

} // namespace tools
