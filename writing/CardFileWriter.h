// SPDX-License-Identifier: MIT
#pragma once

#include "reading/CardList.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace writing {

// Cards [begin, end) of the list as a card file in the exact tag form the trainer reads:
// UTF-8 with a byte-order mark, LF line ends, one card a line. The list name and the sides
// are written as they are; making them safe for the window is the caller's job.
std::string CardFileText(const reading::CardList& cards, std::size_t begin, std::size_t end,
                         std::string_view listName);

// The list name in the start of a file that CardFileText wrote, as it stands there; nothing
// for a file that does not begin that way.
std::optional<std::string> WrittenListName(std::string_view start);

} // namespace writing
