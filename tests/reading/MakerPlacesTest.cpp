// SPDX-License-Identifier: MIT
#include "reading/MakerPlaces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

constexpr std::size_t kFar = 0xFFFFFFFF;

// A line and column packed come back as they were, and one past what a half holds says "far"
// in that half alone.
TEST(MakerPlacesTest, APackedPositionGivesBackItsLineAndColumn)
{
    struct Case {
        std::size_t line, column, wantLine, wantColumn;
    };
    const Case cases[] = {
        {1, 1, 1, 1},
        {7, 300, 7, 300},
        {kFar, kFar, kFar, kFar},
        {kFar + 5, 2, kFar, 2},
        {3, std::size_t{1} << 40, 3, kFar},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.line << ':' << c.column);
        const reading::PackedPosition packed = reading::PackPosition({c.line, c.column});
        EXPECT_EQ(reading::LineOf(packed), c.wantLine);
        EXPECT_EQ(reading::ColumnOf(packed), c.wantColumn);
    }
}

// Packed positions sort as their places do in the text: by line, then by column, so that the
// repeats' findings can be ordered by them.
TEST(MakerPlacesTest, PackedPositionsSortByLineThenColumn)
{
    const std::vector<deck::LineColumn> inOrder = {{1, 1},  {1, 2},     {1, kFar}, {2, 1},
                                                   {2, 40}, {70000, 3}, {kFar, 1}};
    std::vector<reading::PackedPosition> packed;
    for (const deck::LineColumn& at : inOrder) {
        packed.push_back(reading::PackPosition(at));
    }
    EXPECT_TRUE(std::is_sorted(packed.begin(), packed.end()));
    EXPECT_EQ(std::adjacent_find(packed.begin(), packed.end()), packed.end());
}

} // namespace
