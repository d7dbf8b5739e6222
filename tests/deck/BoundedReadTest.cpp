// SPDX-License-Identifier: MIT
// The trainer reads a card file only as far as what it stores and shows can depend on.

#include "deck/CardFileReader.h"
#include "services/ReadLimit.h"
#include "tests/support/CardFiles.h"
#include "tests/support/RecordingDisplay.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace testing_support;

std::vector<Card> numberedCards(int count)
{
    std::vector<Card> cards;
    for (int i = 1; i <= count; ++i) {
        cards.push_back({"вопрос " + std::to_string(i), "ответ " + std::to_string(i)});
    }
    return cards;
}

struct EncodedDeck {
    std::string name;
    std::string bytes;
    std::size_t unit; // bytes a tag character takes
};

std::vector<EncodedDeck> decksOf600Cards()
{
    const std::string utf8 = CardFile("Много", numberedCards(600));
    return {
        {"UTF-8 with a mark", utf8, 1},
        {"UTF-8 without a mark", utf8.substr(3), 1},
        {"UTF-16 LE", Utf16File(utf8, false), 2},
        {"UTF-16 BE", Utf16File(utf8, true), 2},
    };
}

struct Loaded {
    std::vector<std::u16string> sides;
    std::u16string caption;
};

Loaded loadBytes(const std::string& bytes)
{
    deck::TrainingState state;
    RecordingDisplay display;
    deck::LoadCardBytes(state, display, bytes);
    Loaded loaded{{}, display.button3.text};
    for (int slot = 1; slot <= state.max_rec + 1; ++slot) {
        loaded.sides.push_back(state.side_rec[slot]);
    }
    return loaded;
}

TEST(TrainerReadsUpTo, EndsWithTheCardTagMetWithTheTableFull)
{
    for (const EncodedDeck& deck : decksOf600Cards()) {
        SCOPED_TRACE(deck.name);
        const auto needed = deck::TrainerReadsUpTo(deck.bytes);
        ASSERT_TRUE(needed.has_value());
        // Nothing short of it will do: the 513th card's tag is read whole.
        const std::string_view start = std::string_view(deck.bytes).substr(0, *needed);
        EXPECT_EQ(deck::TrainerReadsUpTo(start), needed);
        EXPECT_FALSE(deck::TrainerReadsUpTo(start.substr(0, *needed - deck.unit)).has_value());

        const Loaded whole = loadBytes(deck.bytes);
        const Loaded fromStart = loadBytes(std::string(start));
        ASSERT_EQ(whole.sides.size(), 1024u);
        EXPECT_EQ(fromStart.sides, whole.sides);
        EXPECT_EQ(fromStart.caption, whole.caption);
    }
}

TEST(TrainerReadsUpTo, NeedsAllOfAFileThatNeverFillsTheTable)
{
    const std::string deck = CardFile("Мало", numberedCards(512));
    EXPECT_FALSE(deck::TrainerReadsUpTo(deck).has_value());
    EXPECT_FALSE(deck::TrainerReadsUpTo(deck + std::string(100000, '\0')).has_value());
}

// A full table followed by more than the bound: a reader going to the end would refuse the
// file, so loading it proves the reading stopped.
TEST(LoadCardFile, ReadsABigFileOnlyUpToItsFullTable)
{
    const TempDir dir;
    for (const EncodedDeck& deck : decksOf600Cards()) {
        SCOPED_TRACE(deck.name);
        const auto path = dir.WriteFile("big.vuv", deck.bytes);
        std::filesystem::resize_file(path, services::kReadLimit + 4096);

        deck::TrainingState state;
        RecordingDisplay display;
        deck::LoadCardFile(state, display, path.string());
        EXPECT_EQ(state.max_rec, 1023);
        EXPECT_EQ(Utf8(state.side_rec[1023]), "вопрос 512");
        EXPECT_EQ(Utf8(state.side_rec[1024]), "ответ 512");
        EXPECT_EQ(Utf8(display.button3.text), "<Много>");
    }
}

} // namespace
