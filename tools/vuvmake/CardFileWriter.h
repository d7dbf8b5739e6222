// SPDX-License-Identifier: MIT
#pragma once

#include "CardList.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace vuvmake {

// Cards [begin, end) of the list as a card file in the exact tag form the trainer reads:
// UTF-8 with a byte-order mark, LF line ends, one card a line. The list name and the sides
// are written as they are; making them safe for the window is the caller's job.
std::string CardFileText(const CardList& cards, std::size_t begin, std::size_t end,
                         std::string_view listName);

} // namespace vuvmake
