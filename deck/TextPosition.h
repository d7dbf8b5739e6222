#pragma once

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

// Finds lines and columns of many offsets in one text without rescanning it each time.
class LineIndex {
public:
    explicit LineIndex(std::u16string_view text);
    LineColumn At(std::size_t offset) const;

private:
    std::u16string_view text_;
    std::vector<std::size_t> lineStarts_;
};

inline LineColumn LineColumnAt(std::u16string_view text, std::size_t offset)
{
    return LineIndex(text).At(offset);
}

} // namespace deck
