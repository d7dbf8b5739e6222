// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vuvmake {

// A field of an export that holds HTML, as plain text: <br> (any case, with or without /)
// becomes a line feed, other tags are dropped, and named and numeric character references are
// decoded. A '<' that starts no tag, and an '&' that starts no known reference, stay as they
// are. When origins is given, it receives for each unit of the result the index in field of
// what it came from.
std::u16string CleanHtmlField(std::u16string_view field,
                              std::vector<std::size_t>* origins = nullptr);

} // namespace vuvmake
