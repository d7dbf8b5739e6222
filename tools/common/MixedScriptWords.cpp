// SPDX-License-Identifier: MIT
#include "MixedScriptWords.h"

namespace tools {

std::vector<WordSpan> MixedScriptWords(std::u16string_view text)
{
    std::vector<WordSpan> words;
    // Every letter either alphabet has is one unit: a surrogate is no letter, whole or not.
    const auto read = [text](std::size_t i, std::size_t& length) {
        length = 1;
        return char32_t(text[i]);
    };
    ScanMixedScriptWords(
        0, text.size(), read,
        [&words](std::size_t start, std::size_t end) {
            words.push_back({start, end - start});
        },
        [](std::size_t i, char32_t, std::size_t length) { return i + length; });
    return words;
}

} // namespace tools
