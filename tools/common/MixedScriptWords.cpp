// SPDX-License-Identifier: MIT
#include "MixedScriptWords.h"

namespace tools {

std::vector<WordSpan> MixedScriptWords(std::u16string_view text)
{
    std::vector<WordSpan> words;
    // Keeps each span the callback reports, in the order it is called, as an offset and a length.
    ForEachMixedScriptWord(text, [&words](std::size_t offset, std::size_t length) {
        words.push_back({offset, length});
    });
    return words;
}

} // namespace tools
