// SPDX-License-Identifier: MIT
#pragma once

#include "deck/Deck.h"

#include <string>

namespace vuvcheck {

// The stored cards in file order, one a line: first side, a tab, second side. A side holding
// a tab, a line break or a double quote is put in double quotes, inner quotes doubled.
std::string CardsAsTsv(const deck::TrainingState& state);

} // namespace vuvcheck
