// SPDX-License-Identifier: MIT
#pragma once

#include "Deck.h"

namespace deck {

// Closes the deck and shows the counts in Label1 and the learned share with its grade in
// Label2. max_rec becomes the number of words.
void ShowSummary(TrainingState& state, Display& display);

} // namespace deck
