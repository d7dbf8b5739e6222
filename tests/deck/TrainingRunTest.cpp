// SPDX-License-Identifier: MIT
#include "deck/TrainingRun.h"

#include "deck/CardFileReader.h"
#include "tests/support/CardFiles.h"
#include "tests/support/RecordingDisplay.h"
#include "tests/support/ScriptedRandom.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace testing_support;

class TrainingRunTest : public ::testing::Test {
protected:
    // Each test starts from an initialized state, with the labels holding the welcome and
    // open-prompt texts that the inert checks compare against.
    TrainingRunTest()
    {
        deck::InitTraining(state);
        display.label1.SetText(std::u16string(deck::kWelcomeText));
        display.label2.SetText(std::u16string(deck::kOpenPromptText));
    }

    // Loads cards named q1/a1, q2/a2... with draws that leave them in file order.
    void open(int cards)
    {
        std::vector<Card> list;
        for (int i = 1; i <= cards; ++i) {
            list.push_back({"q" + std::to_string(i), "a" + std::to_string(i)});
        }
        const std::string text = CardFile("Deck", list);
        // The text is passed on as UTF-16 without its leading UTF-8 mark.
        deck::ReadCardText(U16(text.substr(kUtf8Mark.size())), state);
        std::vector<double> identity;
        // Scripts as many draws as the shuffle takes: three cards get 0.0 and 0.5, two cards get
        // 0.0 and 1 - 1e-9, and one card gets none.
        for (int k = 1; k < cards; ++k) {
            identity.push_back(cards > 1 ? (k - 1.0) / (cards - 1.0) : 0.0);
        }
        if (cards % 2 == 0 && cards > 0) {
            identity.push_back(1.0 - 1e-9);
        }
        random.Script(identity);
        deck::OpenDeck(state, display, random);
    }

    std::string question() const { return Utf8(display.label1.text); }
    std::string answer() const { return Utf8(display.label2.text); }
    bool answerShown() const { return display.label2.IsVisible(); }

    deck::TrainingState state;
    RecordingDisplay display;
    ScriptedRandom random;
};

TEST_F(TrainingRunTest, ThreeCardsWalkToTheSummaryWithTheBarFullOnTheLast)
{
    open(3);
    EXPECT_TRUE(state.deck_open);
    EXPECT_EQ(question(), "a1"); // the second side is asked at start
    EXPECT_EQ(answer(), "q1");
    EXPECT_FALSE(answerShown());
    EXPECT_EQ(Utf8(display.label1.lastPainted), "a1");

    deck::NextCard(state, display);
    EXPECT_EQ(question(), "a2");
    EXPECT_EQ(answer(), "q2");
    deck::NextCard(state, display);
    EXPECT_EQ(question(), "a3");
    // The bar's maximum is 5, the 2n-1 value for three cards, and the bar already reaches it on
    // the third card, before the summary.
    EXPECT_EQ(display.progress.positions(), (std::vector<int>{2, 2, 4, 5}));
    EXPECT_EQ(display.progress.max(), 5);

    deck::NextCard(state, display);
    EXPECT_FALSE(state.deck_open);
    EXPECT_EQ(question(), "Всего слов = 3\r Усвоено слов = 3\r Не усвоено = 0");
    EXPECT_TRUE(answerShown());
    EXPECT_EQ(display.progress.position(), 5);
}

TEST_F(TrainingRunTest, TheFirstPositionIsSetUnderThePreviousMaximum)
{
    open(3);
    // After a one-card deck the bar's maximum is 1. The next deck's first position is set while
    // that maximum still holds, so it reads 1 where a fresh fixture records 2.
    open(1);
    EXPECT_EQ(display.progress.position(), 1);
    open(3);
    std::vector<int> seen = {display.progress.position()};
    deck::NextCard(state, display);
    seen.push_back(display.progress.position());
    deck::NextCard(state, display);
    seen.push_back(display.progress.position());
    EXPECT_EQ(seen, (std::vector<int>{1, 3, 5}));
}

TEST_F(TrainingRunTest, RevealingTwiceCountsTheCardOnce)
{
    open(2);
    deck::ShowAnswer(state, display);
    EXPECT_TRUE(answerShown());
    EXPECT_EQ(Utf8(display.label2.lastPainted), "q1");
    deck::ShowAnswer(state, display);
    EXPECT_EQ(state.fail_count, 1);

    deck::NextCard(state, display);
    EXPECT_FALSE(answerShown());
    deck::NextCard(state, display);
    EXPECT_EQ(question(), "Всего слов = 2\r Усвоено слов = 1\r Не усвоено = 1");
    EXPECT_EQ(answer(), "Материал усвоен на 50 %\rОценка:  Удовлетворительно!");
}

TEST_F(TrainingRunTest, SwitchingDirectionAppliesFromTheNextCard)
{
    open(2);
    // Toggling changes the button at once but not the card on screen; the new direction applies
    // from the next card, which asks q2 instead of a2.
    deck::ToggleDirection(state, display);
    EXPECT_EQ(Utf8(display.button4.text), ">");
    EXPECT_EQ(question(), "a1");
    EXPECT_EQ(answer(), "q1");

    deck::NextCard(state, display);
    EXPECT_EQ(question(), "q2");
    EXPECT_EQ(answer(), "a2");

    deck::ToggleDirection(state, display);
    EXPECT_EQ(Utf8(display.button4.text), "<");
    // Two toggles bring mode_rec back to kInverted, the direction the fixture starts in, where the
    // second side is asked.
    EXPECT_EQ(state.mode_rec, deck::kInverted);
}

TEST_F(TrainingRunTest, ANewLoadKeepsTheDirection)
{
    // The direction is set before any deck is open and holds through the load, so the first side
    // q1 is asked.
    deck::ToggleDirection(state, display);
    open(2);
    EXPECT_EQ(question(), "q1");
}

TEST_F(TrainingRunTest, OneCardShowsTheSummaryAtTheFirstNext)
{
    open(1);
    // A single card takes no draws, which is why open scripts none for it.
    EXPECT_EQ(random.drawsTaken(), 0u);
    deck::NextCard(state, display);
    EXPECT_EQ(question(), "Всего слов = 1\r Усвоено слов = 1\r Не усвоено = 0");
    EXPECT_EQ(Utf8(display.button3.text), "Открыть файл");
}

TEST_F(TrainingRunTest, NothingHappensBeforeALoadOrAfterTheSummary)
{
    // Records both labels and fail_count, presses reveal and next, and expects all three unchanged
    // with label2 still visible.
    const auto expectInert = [&](const std::string& when) {
        SCOPED_TRACE(when);
        const std::string q = question();
        const std::string a = answer();
        const int failures = state.fail_count;
        deck::ShowAnswer(state, display);
        deck::NextCard(state, display);
        EXPECT_EQ(question(), q);
        EXPECT_EQ(answer(), a);
        EXPECT_EQ(state.fail_count, failures);
        EXPECT_TRUE(answerShown());
    };
    // Before a load label2 shows the open prompt; after the summary it shows the grade.
    expectInert("before any load");
    open(2);
    deck::NextCard(state, display);
    deck::NextCard(state, display);
    expectInert("after the summary");
}

TEST_F(TrainingRunTest, AFileWithoutCardsOpensNoDeck)
{
    open(3);
    deck::NextCard(state, display);
    // The empty file is read while the three-card deck is still open at its second card, and
    // loading it must close that deck.
    deck::ReadCardText(U16(kDeclaration + "<cardlist name=\"Empty\"></cardlist>"), state);
    deck::OpenDeck(state, display, random);

    EXPECT_FALSE(state.deck_open);
    EXPECT_EQ(question(), "В файле нет карточек.");
    EXPECT_EQ(answer(), "Пожалуйста откройте нужный Вам файл VUV карточек.");
    EXPECT_TRUE(answerShown());
    // The bar goes back to 0 when no deck opens.
    EXPECT_EQ(display.progress.position(), 0);

    // After a load that finds no cards, the buttons stay inert, as they are before any load.
    deck::NextCard(state, display);
    deck::ShowAnswer(state, display);
    EXPECT_EQ(question(), "В файле нет карточек.");
    EXPECT_EQ(state.fail_count, 0);
}

} // namespace
