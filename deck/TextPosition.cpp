#include "TextPosition.h"

#include <algorithm>

namespace deck {

LineColumn LineColumnAt(std::u16string_view text, std::size_t offset)
{
    LineColumn at;
    const std::size_t end = std::min(offset, text.size());
    for (std::size_t i = 0; i < end; ++i) {
        const char16_t c = text[i];
        if (c == u'\n' || (c == u'\r' && (i + 1 >= text.size() || text[i + 1] != u'\n'))) {
            ++at.line;
            at.column = 1;
        } else if (c == u'\r' || (c >= 0xDC00 && c <= 0xDFFF && i > 0 && text[i - 1] >= 0xD800 &&
                                  text[i - 1] <= 0xDBFF)) {
            // the CR of a CR LF pair, or the second half of a pair: no column of its own
        } else {
            ++at.column;
        }
    }
    return at;
}

} // namespace deck
