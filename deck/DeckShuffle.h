// SPDX-License-Identifier: MIT
#pragma once

#include "Deck.h"
#include "services/RandomSource.h"

namespace deck {

// Reorders whole cards in slots 1 to max_rec + 1, reseeding the source first. Positions
// 1 to K (K = RoundHalfEven(max_rec / 2)) are each exchanged once, in order, with a drawn
// card; the draw rounds to nearest, so the end cards are drawn half as often. That bias is
// part of how decks have always been shuffled and is kept.
void ShuffleDeck(TrainingState& state, services::RandomSource& random);

} // namespace deck
