// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

namespace deck {

// What a load that found no cards knows about why.
struct NoCardsFacts {
    bool invalidUtf8 = false; // after a UTF-8 mark
    bool blank = false;       // nothing but spaces and line breaks
    bool declarationMatched = false;
    bool cardsBroken = false; // the tag sequence broke before a whole card was read
    std::size_t stopLine = 1; // where it broke
};

// One short line for under "В файле нет карточек.".
std::u16string NoCardsReason(const NoCardsFacts& facts);

} // namespace deck
