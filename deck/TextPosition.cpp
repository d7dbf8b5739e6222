/*
 * Builds a table of where each line starts in one pass, then answers a position by binary search
 * over that table and a column count from the line's start. Lines end the same way as in
 * LineCursor, and a surrogate pair counts as one column.
 */
#include "TextPosition.h"

#include <algorithm>

namespace deck {
namespace {

bool isLowSurrogate(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}
bool isHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

} // namespace

LineIndex::LineIndex(std::u16string_view text) : text_(text), lineStarts_{0}
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n' ||
            (text[i] == u'\r' && (i + 1 >= text.size() || text[i + 1] != u'\n'))) {
            // A line starts after each LF and after a CR not followed by LF. In a CR LF pair, only
            // the LF ends the line.
            lineStarts_.push_back(i + 1);
        }
    }
}

LineColumn LineIndex::At(std::size_t offset) const
{
    // Offsets past the end are clamped, so they report the position just after the last unit.
    offset = std::min(offset, text_.size());
    const auto next = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
    const std::size_t start = *(next - 1);
    LineColumn at;
    at.line = static_cast<std::size_t>(next - lineStarts_.begin());
    // The count starts from the default column 1 and adds one for each character before offset on
    // its line.
    for (std::size_t i = start; i < offset; ++i) {
        // The CR of a CR LF pair and the second half of a surrogate pair take no column.
        const bool pairedLow =
            isLowSurrogate(text_[i]) && i > start && isHighSurrogate(text_[i - 1]);
        if (!pairedLow && text_[i] != u'\r') {
            ++at.column;
        }
    }
    return at;
}

} // namespace deck
