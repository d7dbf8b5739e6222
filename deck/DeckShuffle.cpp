// SPDX-License-Identifier: MIT
#include "DeckShuffle.h"

#include <utility>

namespace deck {

// Slot pairs stay together: swapping the first sides and then the second sides of two cards moves
// whole cards.
void ShuffleDeck(TrainingState& state, services::RandomSource& random)
{
    random.Reseed();
    // Example: 3 cards give max_rec 5, and 2.5 rounds to 2, so only positions 1 and 2 are
    // exchanged.
    const std::int64_t exchanges = RoundHalfEven(state.max_rec / 2.0);
    for (int shuffle_pos = 1; shuffle_pos <= exchanges; ++shuffle_pos) {
        const double x = random.Next();
        // For x from 0 to 1 this gives card 1 to (max_rec + 1) / 2. With max_rec 5, round(x * 2) +
        // 1 gives 1, 2 or 3.
        const auto random_card = static_cast<int>(RoundHalfEven(x * (state.max_rec - 1) / 2.0) + 1);
        std::swap(state.side_rec[2 * shuffle_pos - 1], state.side_rec[2 * random_card - 1]);
        std::swap(state.side_rec[2 * shuffle_pos], state.side_rec[2 * random_card]);
    }
}

} // namespace deck
