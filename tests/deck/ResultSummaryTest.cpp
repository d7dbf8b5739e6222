// SPDX-License-Identifier: MIT
#include "deck/ResultSummary.h"

#include "tests/support/RecordingDisplay.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace testing_support;

struct SummaryCase {
    int cards;
    int revealed;
    std::string percentAndGrade;
};

TEST(ShowSummary, CountsAndGrades)
{
    // The percent is learned cards over all cards, with halves going to the even neighbour: 7 of 8
    // is 87.5 and shows 88, and 5 of 8 is 62.5 and shows 62. The rows put grade boundaries between
    // 90 and 95, between 62 and 85, and between 49 and 50.
    const std::vector<SummaryCase> cases = {
        {8, 1, "Материал усвоен на 88 %\rОценка:  Хорошо!"},
        {8, 3, "Материал усвоен на 62 %\rОценка:  Удовлетворительно!"},
        {40, 1, "Материал усвоен на 98 %\rОценка:  Отлично!"},
        {20, 1, "Материал усвоен на 95 %\rОценка:  Отлично!"},
        {20, 2, "Материал усвоен на 90 %\rОценка:  Хорошо!"},
        {20, 3, "Материал усвоен на 85 %\rОценка:  Хорошо!"},
        {2, 1, "Материал усвоен на 50 %\rОценка:  Удовлетворительно!"},
        {100, 51, "Материал усвоен на 49 %\rОценка:  Неудовлетворительно!"},
        {3, 0, "Материал усвоен на 100 %\rОценка:  Отлично!"},
        {3, 3, "Материал усвоен на 0 %\rОценка:  Неудовлетворительно!"},
    };
    for (const SummaryCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.cards) + " cards, " + std::to_string(c.revealed) +
                     " revealed");
        deck::TrainingState state;
        // ShowSummary reads the card count from max_rec in its 2n-1 form and leaves max_rec
        // holding the count itself, as the last expectation checks: 8 cards give 15 before and 8
        // after.
        state.max_rec = 2 * c.cards - 1;
        state.fail_count = c.revealed;
        state.deck_open = true;
        RecordingDisplay display;
        // label2 starts hidden, so the lastPainted check shows the summary is painted into it even
        // so.
        display.label2.SetVisible(false);

        deck::ShowSummary(state, display);

        const int learned = c.cards - c.revealed;
        EXPECT_EQ(Utf8(display.label1.text), "Всего слов = " + std::to_string(c.cards) +
                                                 "\r Усвоено слов = " + std::to_string(learned) +
                                                 "\r Не усвоено = " + std::to_string(c.revealed));
        EXPECT_EQ(Utf8(display.label2.text), c.percentAndGrade);
        EXPECT_EQ(Utf8(display.label2.lastPainted), c.percentAndGrade);
        EXPECT_EQ(Utf8(display.button3.text), "Открыть файл");
        EXPECT_FALSE(state.deck_open);
        EXPECT_EQ(state.max_rec, c.cards);
    }
}

TEST(ShowSummary, ThreeCardsNoneRevealedShowsThreeLines)
{
    deck::TrainingState state;
    // Five is the 2n-1 form of three cards; fail_count keeps the state's default, which the
    // expected "Не усвоено = 0" relies on.
    state.max_rec = 5;
    RecordingDisplay display;
    deck::ShowSummary(state, display);
    EXPECT_EQ(Utf8(display.label1.text), "Всего слов = 3\r Усвоено слов = 3\r Не усвоено = 0");
}

} // namespace
