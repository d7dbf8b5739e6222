// SPDX-License-Identifier: MIT
// Past the trainer's 512 cards a list is split into the fewest files the trainer reads whole, as
// equal as can be.

#include "VuvmakeRun.h"
#include "cardcheck/CardCheck.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Cards = std::vector<std::pair<std::string, std::string>>;

// Card i is "w<i>" and "с<i>", so every side is distinct and the order read back can be matched
// against the input one card at a time.
Cards numbered(int count)
{
    Cards cards;
    for (int i = 1; i <= count; ++i) {
        cards.emplace_back("w" + std::to_string(i), "с" + std::to_string(i));
    }
    return cards;
}

// Each card becomes one tab-separated line with a trailing newline; the sides hold no tabs, quotes
// or newlines, so nothing needs quoting.
std::string asTsv(const Cards& cards)
{
    std::string text;
    for (const auto& [first, second] : cards) {
        text += first + "\t" + second + "\n";
    }
    return text;
}

// cards is how many cards go in; perFile is the expected count in each part file, in order, and
// its size is the expected number of files.
struct Split {
    int cards;
    std::vector<int> perFile;
};

class SplitTest : public testing::TestWithParam<Split> {};

TEST_P(SplitTest, FewestEqualFilesInInputOrderNamedByPart)
{
    const Split& split = GetParam();
    const testing_support::TempDir dir;
    const Cards cards = numbered(split.cards);
    const auto input = dir.WriteFile("in.tsv", asTsv(cards));
    const vuvmake_test::RunResult run =
        vuvmake_test::Run({"-o", (dir.path() / "deck.vuv").string(), input.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string files = std::to_string(split.perFile.size());
    EXPECT_NE(
        run.err.find("записано карточек: " + std::to_string(split.cards) + ", файлов: " + files),
        std::string::npos)
        << run.err;
    // Once the list is split, the name given with -o is not written itself; only the numbered
    // parts deck-1.vuv, deck-2.vuv and so on, counted from 1, exist.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "deck.vuv"));

    Cards readBack;
    for (std::size_t k = 1; k <= split.perFile.size(); ++k) {
        const std::string part = std::to_string(k);
        SCOPED_TRACE("part " + part);
        const std::string bytes = vuvmake_test::ReadBytes(dir.path() / ("deck-" + part + ".vuv"));
        const vuvmake_test::Trained trained = vuvmake_test::TrainerReads(bytes);
        EXPECT_EQ(trained.cards.size(), static_cast<std::size_t>(split.perFile[k - 1]));
        // The caption is built from the input's stem, not from the output name: part 2 of 3 from
        // in.tsv reads "<in 2/3>".
        EXPECT_EQ(trained.caption, "<in " + part + "/" + files + ">");
        EXPECT_FALSE(cardcheck::CheckCardBytes(bytes).lossOrDoubt);
        readBack.insert(readBack.end(), trained.cards.begin(), trained.cards.end());
    }
    // Joining the parts in file order must give back the input exactly, so a split neither
    // reorders nor drops cards.
    EXPECT_EQ(readBack, cards);
}

// 1025 cards need at least three files, because two hold only 1024; as equal as can be gives
// 342+342+341, with the larger parts first. 1024 still fits in two full files of 512. Each test is
// named by its card count.
INSTANTIATE_TEST_SUITE_P(Counts, SplitTest,
                         testing::Values(Split{513, {257, 256}}, Split{600, {300, 300}},
                                         Split{1024, {512, 512}}, Split{1025, {342, 342, 341}},
                                         Split{1100, {367, 367, 366}}),
                         [](const auto& row) { return std::to_string(row.param.cards); });

TEST(Split, Exactly512StayInOneFile)
{
    const testing_support::TempDir dir;
    const Cards cards = numbered(512);
    const auto input = dir.WriteFile("in.tsv", asTsv(cards));
    // Without -o the output goes beside the input with its stem and .vuv, and a single file's
    // caption carries no part number.
    ASSERT_EQ(vuvmake_test::Run({input.string()}).status, 0);
    const vuvmake_test::Trained trained =
        vuvmake_test::TrainerReads(vuvmake_test::ReadBytes(dir.path() / "in.vuv"));
    EXPECT_EQ(trained.cards, cards);
    EXPECT_EQ(trained.caption, "<in>");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "in-1.vuv"));
}

// 1025 cards need parts in-1 to in-3. Finding in-2.vuv already present must fail the whole run
// with status 1 before anything is written: the snapshot shows that in-1.vuv and in-3.vuv were not
// created and that in-2.vuv still holds "old".
TEST(Split, OneExistingPartRefusesThemAll)
{
    const testing_support::TempDir dir;
    const auto input = dir.WriteFile("in.tsv", asTsv(numbered(1025)));
    dir.WriteFile("in-2.vuv", "old");
    const auto before = vuvmake_test::Snapshot(dir.path());
    const vuvmake_test::RunResult run = vuvmake_test::Run({input.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("in-2.vuv» уже есть"), std::string::npos) << run.err;
    EXPECT_EQ(vuvmake_test::Snapshot(dir.path()), before);
}

} // namespace
