// SPDX-License-Identifier: MIT
#include "deck/DeckShuffle.h"

#include "tests/support/ScriptedRandom.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace testing_support;

// One row: the cards to build, the draws the scripted source hands out, and the first-side letters
// expected afterwards.
struct ShuffleCase {
    std::string name;
    int cards;
    std::vector<double> draws;
    std::string order; // the cards' letters after the shuffle
};

TEST(ShuffleDeck, ExchangesPositionsInOrderWithTheDrawnCards)
{
    // Each case lists exactly as many draws as the shuffle takes, since the loop checks that all
    // of them are consumed: none for zero or one card, two for two or three, and four for four.
    const std::vector<ShuffleCase> cases = {
        {"no sides", 0, {}, ""},
        {"one card moves nothing", 1, {}, "A"},
        {"two cards, a draw of exactly 0.5 picks card 1", 2, {0.5, 0.5}, "BA"},
        {"two cards, a draw above 0.5 picks card 2", 2, {0.51, 0.0}, "AB"},
        {"three cards exchange two positions", 3, {0.9, 0.25}, "BCA"},
        {"four cards exchange all four, ties to even", 4, {0.0, 0.99, 0.5, 0.0}, "BDCA"},
    };
    for (const ShuffleCase& c : cases) {
        SCOPED_TRACE(c.name);
        deck::TrainingState state;
        // This is the slot of the last card's first side: 5 for three cards, -1 for none.
        state.max_rec = 2 * c.cards - 1;
        for (int k = 1; k <= c.cards; ++k) {
            const std::string letter(1, static_cast<char>('A' + k - 1));
            // Card 2 becomes "B" in slot 3 and "B'" in slot 4; the prime lets the check below spot
            // a split pair.
            state.side_rec[2 * k - 1] = U16(letter);
            state.side_rec[2 * k] = U16(letter + "'");
        }
        ScriptedRandom random(c.draws);

        deck::ShuffleDeck(state, random);

        std::string order;
        for (int k = 1; k <= c.cards; ++k) {
            const std::string first = Utf8(state.side_rec[2 * k - 1]);
            EXPECT_EQ(Utf8(state.side_rec[2 * k]), first + "'") << "a card lost its other side";
            order += first;
        }
        EXPECT_EQ(order, c.order);
        EXPECT_EQ(random.drawsTaken(), c.draws.size());
        EXPECT_EQ(random.reseeds(), 1);
    }
}

} // namespace
