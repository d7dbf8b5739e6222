// SPDX-License-Identifier: MIT
#include "reading/RepeatIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// Two texts whose hashes share the top half, which is all of the hash the index keeps.
std::pair<std::string, std::string> textsWithTheSameHalf()
{
    // Keys are the 32-bit halves that HashOf's result becomes on entering the map. The loop ends
    // at the first key two texts share, returning the earlier text and the new one.
    std::unordered_map<std::uint32_t, std::string> seen;
    for (std::uint64_t i = 0;; ++i) {
        std::string text = "w" + std::to_string(i);
        const auto [at, added] =
            seen.emplace(reading::RepeatIndex::HashOf(std::string_view(text)), text);
        if (!added) {
            return {at->second, text};
        }
    }
}

// Texts whose hashes collide are told apart by the texts, before and after items come and go.
TEST(RepeatIndexTest, CollidingTextsAreToldApartAsItemsComeAndGo)
{
    const auto [a, b] = textsWithTheSameHalf();
    // A holds at 0 and 2, b at 1 and 4, and the empty text once. Earlier gives the first index
    // with the same text, or -1: {-1, -1, 0, -1, 1}.
    std::vector<std::string> items = {a, b, a, "", b};
    const auto textOf = [&](std::size_t i) {
        return std::string_view(items[i]);
    };
    reading::RepeatIndex index;
    index.Build(items.size(), textOf);
    const auto earlier = [&] {
        std::vector<int> found;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const auto first = index.Earlier(i, textOf);
            found.push_back(first ? static_cast<int>(*first) : -1);
        }
        return found;
    };
    EXPECT_EQ(earlier(), (std::vector<int>{-1, -1, 0, -1, 1}));
    std::vector<std::pair<std::size_t, std::size_t>> repeats;
    index.ForEachRepeat(
        textOf, [&](std::size_t later, std::size_t first) { repeats.emplace_back(later, first); });
    std::sort(repeats.begin(), repeats.end());
    EXPECT_EQ(repeats, (std::vector<std::pair<std::size_t, std::size_t>>{{2, 0}, {4, 1}}));
    EXPECT_EQ(index.Holding(std::string_view(a), textOf), (std::vector<std::size_t>{0, 2}));

    items.insert(items.begin(), b);
    // Insert is called after the new item is in the vector and Erase before the items leave it, so
    // textOf sees the texts that the index is being told about in each case.
    index.Insert(0, 1, textOf);
    EXPECT_EQ(earlier(), (std::vector<int>{-1, -1, 0, 1, -1, 0}));
    // Change is given the old text and the new one directly, so it does not need textOf, and the
    // vector may be updated after it.
    index.Change(1, std::string_view(a), std::string_view("c"));
    items[1] = "c";
    EXPECT_EQ(earlier(), (std::vector<int>{-1, -1, 0, -1, -1, 0}));
    index.Erase(0, 2, textOf);
    items.erase(items.begin(), items.begin() + 2);
    // After the erase, the items are b, a, "", b, so only the last b has an earlier match, at 0.
    EXPECT_EQ(earlier(), (std::vector<int>{-1, -1, -1, 0}));
}

} // namespace
