#pragma once

#include <cstddef>
#include <string_view>

namespace deck {

// 1-based, as editors count: a line ends at LF, at CR LF, or at a CR alone; a column counts
// characters, a surrogate pair being one.
struct LineColumn {
    std::size_t line = 1;
    std::size_t column = 1;
};

LineColumn LineColumnAt(std::u16string_view text, std::size_t offset);

} // namespace deck
