// SPDX-License-Identifier: MIT
#pragma once

#include "deck/Deck.h"

#include <string>

namespace cardcheck {

// The stored cards in file order, one a line: first side, a tab, second side. A side holding
// a tab, a line break or a double quote, or starting with '#' or U+FEFF, is put in double
// quotes, inner quotes doubled; so are the sides of a card whose two sides are blank, which
// would otherwise be a blank row.
std::string CardsAsTsv(const deck::TrainingState& state);

} // namespace cardcheck
