// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace reading {

// A field's text without the spaces and tabs around it, as a person reads a cell or a line.
inline std::u16string_view TrimSpaces(std::u16string_view text)
{
    while (!text.empty() && (text.front() == u' ' || text.front() == u'\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == u' ' || text.back() == u'\t')) {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace reading
