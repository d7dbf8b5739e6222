// SPDX-License-Identifier: MIT
#include "MixedScriptWords.h"

namespace tools {
std::vector<WordSpan> MixedScriptWords(std::u16string_view text)
{
    std::vector<WordSpan> words;
    std::size_t i = 0;
    while (i < text.size()) {
        if (!IsLatinLetter(text[i]) && !IsCyrillicLetter(text[i])) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        bool latin = false;
        bool cyrillic = false;
        for (; i < text.size() && (IsLatinLetter(text[i]) || IsCyrillicLetter(text[i])); ++i) {
            latin = latin || IsLatinLetter(text[i]);
            cyrillic = cyrillic || IsCyrillicLetter(text[i]);
        }
        if (latin && cyrillic) {
            words.push_back({start, i - start});
        }
    }
    return words;
}

} // namespace tools
