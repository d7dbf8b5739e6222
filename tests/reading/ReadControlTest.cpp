// SPDX-License-Identifier: MIT
// A read given a control: stopped by it in every kind of file, and otherwise the same read.

#include "reading/formats/ReadControl.h"

#include "reading/Import.h"
#include "tests/support/PeerFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace testing_support;

struct Kind {
    const char* name;
    std::string bytes;
    bool reportsProgress; // a vocabulary is parsed whole, with nothing to count in pieces
};

std::vector<Kind> kinds()
{
    const SheetRows rows = {{"Haus", "дом"}, {"Baum", "дерево"}};
    const std::vector<AnkiNote> notes = {{1, false, {"Haus", "дом"}, "Default"},
                                         {2, false, {"Baum", "дерево"}, "Default"}};
    return {
        {"text", "Haus\tдом\nBaum\tдерево\n\n\n", true}, // blank lines at its end
        {"ods", OdsFile({{"Лист1", rows}}), true},
        {"xlsx", XlsxFile({{"Лист1", rows}}), true},
        {"kvtml", KvtmlFile("Слова", {"de", "ru"}, {{"Haus", "дом"}, {"Baum", "дерево"}}), false},
        {"apkg", AnkiPackage(AnkiCollection(AnkiSchema::Current, notes), "collection.anki21"),
         true},
    };
}

std::vector<std::pair<std::string, std::string>> cardsOf(const reading::ImportedList& list)
{
    std::vector<std::pair<std::string, std::string>> cards;
    for (std::size_t card = 0; card < list.made.cards.size(); ++card) {
        cards.emplace_back(list.made.cards.First(card), list.made.cards.Second(card));
    }
    return cards;
}

TEST(ReadControl, ACancelledControlStopsEveryKindOfFile)
{
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        reading::ReadControl control;
        control.Cancel();
        EXPECT_THROW(reading::ReadWordList(kind.bytes, {}, &control), reading::ReadCancelled);
        // The control went with its read: the next read on this thread runs to its end.
        EXPECT_EQ(reading::ReadWordList(kind.bytes, {}).made.cards.size(), 2u);
    }
}

TEST(ReadControl, AReadWithAControlMakesTheSameCardsAndReportsItsEnd)
{
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        reading::ReadControl control;
        const reading::ImportedList followed = reading::ReadWordList(kind.bytes, {}, &control);
        const reading::ImportedList plain = reading::ReadWordList(kind.bytes, {});
        EXPECT_EQ(cardsOf(followed), cardsOf(plain));
        EXPECT_EQ(followed.made.findings.size(), plain.made.findings.size());
        EXPECT_EQ(control.Progress(), kind.reportsProgress ? 1.0 : 0.0);
    }
}

TEST(ReadControl, TheShareStaysWithinNothingAndAll)
{
    struct Case {
        std::uint64_t done, total;
        double share;
    };
    // A zip member's declared size may be smaller than what it unpacks to, or zero.
    for (const Case& c : {Case{0, 4, 0.0}, Case{1, 4, 0.25}, Case{9, 4, 1.0}, Case{3, 0, 1.0}}) {
        reading::ReadControl control;
        control.Report(c.done, c.total);
        EXPECT_EQ(control.Progress(), c.share) << c.done << " of " << c.total;
    }
}

} // namespace
