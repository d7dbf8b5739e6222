// SPDX-License-Identifier: MIT
#pragma once

#include "services/Utf8.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <type_traits>

namespace deck {

// 1-based, as editors count: a line ends at LF, at CR LF, or at a CR alone; a column counts
// characters, a surrogate pair or a UTF-8 sequence being one.
struct LineColumn {
    std::size_t line = 1;
    std::size_t column = 1;
};

// How the units of a text make up its characters.
enum class TextUnits {
    Utf16,      // a surrogate pair is one character
    Utf8,       // a lead byte and its continuation bytes are one character
    SingleByte, // every byte is a character (Windows-1251)
};

namespace detail {

template <typename Text> bool endsLine(const Text& text, std::size_t i)
{
    using Unit = typename Text::value_type;
    return text[i] == Unit('\n') ||
           (text[i] == Unit('\r') && (i + 1 >= text.size() || text[i + 1] != Unit('\n')));
}

} // namespace detail

// The line that offset stands on, counting line breaks before it: no index is kept, so a
// single position costs one pass and no memory. Text is a string view or any other view of
// units with size() and operator[].
template <typename Text> std::size_t LineAt(const Text& text, std::size_t offset)
{
    offset = std::min(offset, text.size());
    std::size_t line = 1;
    for (std::size_t i = 0; i < offset; ++i) {
        line += detail::endsLine(text, i) ? 1 : 0;
    }
    return line;
}

// Lines and columns of offsets asked for in increasing order, in one forward pass over the
// text however many there are.
template <typename Unit> class LineCursor {
public:
    LineCursor(std::basic_string_view<Unit> text, TextUnits units) : text_(text), units_(units) {}

    // offset must not be less than the one asked for before.
    LineColumn At(std::size_t offset)
    {
        offset = std::min(offset, text_.size());
        for (; pos_ < offset; ++pos_) {
            if (detail::endsLine(text_, pos_)) {
                ++at_.line;
                at_.column = 1;
            } else if (startsCharacter(pos_) && text_[pos_] != Unit('\r')) {
                ++at_.column; // the CR of a CR LF pair takes no column
            }
        }
        return at_;
    }

private:
    bool startsCharacter(std::size_t i) const
    {
        const unsigned c = value(text_[i]);
        switch (units_) {
        case TextUnits::Utf16:
            return !(services::IsLowSurrogate(c) && i > 0 &&
                     services::IsHighSurrogate(value(text_[i - 1])));
        case TextUnits::Utf8:
            return !services::IsUtf8Continuation(c);
        case TextUnits::SingleByte:
            return true;
        }
        return true;
    }

    static unsigned value(Unit u) { return static_cast<std::make_unsigned_t<Unit>>(u); }

    std::basic_string_view<Unit> text_;
    TextUnits units_;
    std::size_t pos_ = 0;
    LineColumn at_;
};

} // namespace deck
