// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace tools {

struct WordSpan {
    std::size_t offset = 0;
    std::size_t length = 0;
};

// Words (runs of Latin and Cyrillic letters) that mix both alphabets, such as "кoшка" with a
// Latin o: they look right and never match what the learner types or expects.
std::vector<WordSpan> MixedScriptWords(std::u16string_view text);

} // namespace tools
