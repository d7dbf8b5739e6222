// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

namespace deck {

// 1-based, as editors count: a line ends at LF, at CR LF, or at a CR alone; a column counts
// characters, a surrogate pair being one.
struct LineColumn {
    std::size_t line = 1;
    std::size_t column = 1;
};

// Finds lines and columns of many offsets in one text without rescanning it each time. Over
// bytes (char) the lines are right for any ASCII-compatible encoding; columns count bytes.
template <typename Unit> class BasicLineIndex {
public:
    explicit BasicLineIndex(std::basic_string_view<Unit> text) : text_(text), lineStarts_{0}
    {
        for (std::size_t i = 0; i < text.size(); ++i) {
            const bool crAlone =
                text[i] == Unit('\r') && (i + 1 >= text.size() || text[i + 1] != Unit('\n'));
            if (text[i] == Unit('\n') || crAlone) {
                lineStarts_.push_back(i + 1);
            }
        }
    }

    LineColumn At(std::size_t offset) const
    {
        offset = std::min(offset, text_.size());
        const auto next = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
        const std::size_t start = *(next - 1);
        LineColumn at;
        at.line = static_cast<std::size_t>(next - lineStarts_.begin());
        for (std::size_t i = start; i < offset; ++i) {
            // The CR of a CR LF pair and the second half of a surrogate pair take no column.
            const bool pairedLow = sizeof(Unit) == 2 && isLowSurrogate(text_[i]) && i > start &&
                                   isHighSurrogate(text_[i - 1]);
            if (!pairedLow && text_[i] != Unit('\r')) {
                ++at.column;
            }
        }
        return at;
    }

private:
    static bool isLowSurrogate(Unit c) { return c >= 0xDC00 && c <= 0xDFFF; }
    static bool isHighSurrogate(Unit c) { return c >= 0xD800 && c <= 0xDBFF; }

    std::basic_string_view<Unit> text_;
    std::vector<std::size_t> lineStarts_;
};

using LineIndex = BasicLineIndex<char16_t>;

inline LineColumn LineColumnAt(std::u16string_view text, std::size_t offset)
{
    return LineIndex(text).At(offset);
}

} // namespace deck
