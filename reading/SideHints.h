// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string_view>

namespace reading {

// Whether the '<' at lt of a side starts an HTML tag (<br>, </b>, <img src=…>, <!-- … -->):
// the list was HTML, and cleaning it as HTML is what helps, not a stand-in for '<'.
bool StartsTag(std::u16string_view text, std::size_t lt);

} // namespace reading
