// SPDX-License-Identifier: MIT
// The card list's text, kept in blocks that are never copied as the list grows: every side comes
// back as it was added, wherever the blocks break, and a list that would pass the length its
// offsets can hold is refused as it stood.

#include "reading/CardList.h"

#include "reading/formats/PeerFileError.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

std::string text(std::size_t length, std::size_t seed)
{
    std::string side(length, '\0');
    for (std::size_t i = 0; i < length; ++i) {
        side[i] = static_cast<char>('a' + (seed + i * 7) % 26);
    }
    return side;
}

TEST(CardList, SidesComeBackAsAddedAcrossBlocks)
{
    constexpr std::size_t kMiB = std::size_t{1} << 20;
    struct Case {
        const char* name;
        std::size_t reserved;
        std::vector<std::pair<std::size_t, std::size_t>> lengths; // of each card's sides
    };
    std::vector<std::pair<std::size_t, std::size_t>> small;
    for (std::size_t i = 0; i < 60000; ++i) {
        small.emplace_back(i % 41, (i * 13) % 37); // some empty, 2.3 MB in all: a few dozen blocks
    }
    const Case cases[] = {
        {"many small sides", 0, small},
        {"a side larger than a block between small ones",
         0,
         {{5, 0}, {3 * kMiB, 7}, {kMiB - 1, 2}, {0, 0}, {kMiB, kMiB}}},
        {"past the room reserved", 10, {{4, 4}, {4, 4}, {0, 9}}},
        {"only empty sides", 0, {{0, 0}, {0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reading::CardList list;
        list.Reserve(c.reserved, 1);
        std::vector<std::pair<std::string, std::string>> added;
        for (const auto& [first, second] : c.lengths) {
            added.emplace_back(text(first, added.size()), text(second, added.size() + 3));
            list.Add(added.back().first, added.back().second);
        }
        ASSERT_EQ(list.size(), added.size());
        for (std::size_t card = 0; card < added.size(); ++card) {
            ASSERT_EQ(list.First(card), added[card].first) << "card " << card;
            ASSERT_EQ(list.Second(card), added[card].second) << "card " << card;
        }
    }
}

// The real limit is 4 GiB, whose text a test cannot hold; a small one takes the same path.
TEST(CardList, TextPastTheLimitIsRefusedAndTheListKept)
{
    reading::CardList list(10);
    list.Add("abcd", "ef");
    try {
        list.Add("ghi", "jk");
        FAIL() << "11 bytes were taken by a list of 10";
    } catch (const reading::PeerFileError& error) {
        EXPECT_STREQ(error.what(), "в сторонах карточек больше 4 ГиБ текста: разделите список на "
                                   "несколько файлов");
    }
    ASSERT_EQ(list.size(), 1u);
    list.Add("ghi", "j"); // exactly the limit
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.First(0), "abcd");
    EXPECT_EQ(list.Second(0), "ef");
    EXPECT_EQ(list.First(1), "ghi");
    EXPECT_EQ(list.Second(1), "j");
    EXPECT_THROW(list.Add("", "x"), reading::PeerFileError);
}

} // namespace
