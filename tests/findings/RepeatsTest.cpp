// SPDX-License-Identifier: MIT
#include "findings/Repeats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// Two texts whose hashes share their top half, which is all of the hash a long list's sort keeps.
std::pair<std::string, std::string> textsWithTheSameTopHalf()
{
    std::unordered_map<std::uint64_t, std::string> seen;
    const std::hash<std::string_view> hash;
    for (std::uint64_t i = 0;; ++i) {
        std::string text = "w" + std::to_string(i);
        const auto [at, added] = seen.emplace(std::uint64_t{hash(text)} >> 32, text);
        if (!added) {
            return {at->second, text};
        }
    }
}

TEST(Repeats, EachLaterTextWithItsFirstAndNeitherEmptyTextsNorSharedHashHalves)
{
    const auto [a, b] = textsWithTheSameTopHalf();
    // As it stands the list is compared pair by pair; texts of their own after it make it long
    // enough for the sorted hashes.
    for (const std::size_t fillers : {std::size_t{0}, findings::kPairwiseItems}) {
        SCOPED_TRACE(fillers);
        std::vector<std::string> items = {a, b, a, "", "", b, a};
        for (std::size_t i = 0; i < fillers; ++i) {
            items.push_back("f" + std::to_string(i));
        }
        std::vector<findings::Repeat> repeats = findings::FindRepeats(
            items.size(), [&](std::size_t i) { return std::string_view(items[i]); });
        std::sort(
            repeats.begin(), repeats.end(),
            [](const findings::Repeat& x, const findings::Repeat& y) { return x.later < y.later; });
        ASSERT_EQ(repeats.size(), 3u);
        EXPECT_EQ(repeats[0].later, 2u);
        EXPECT_EQ(repeats[0].earlier, 0u);
        EXPECT_EQ(repeats[1].later, 5u);
        EXPECT_EQ(repeats[1].earlier, 1u);
        EXPECT_EQ(repeats[2].later, 6u);
        EXPECT_EQ(repeats[2].earlier, 0u);
    }
}

} // namespace
