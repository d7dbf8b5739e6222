// SPDX-License-Identifier: MIT
#include "deck/Deck.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using deck::SideTable;

TEST(SideTable, EverySlotReadsEmptyUntilWritten)
{
    SideTable table;
    // Reads go through the const overload, which must still give an empty string for slots never
    // written.
    const SideTable& reading = table;
    EXPECT_EQ(reading[1], u"");
    EXPECT_EQ(reading[SideTable::kSize], u"");
    table[5] = u"five";
    EXPECT_EQ(reading[4], u"");
    EXPECT_EQ(reading[5], u"five");
    EXPECT_EQ(reading[6], u"");
}

// The shuffle swaps slots through two references at once; growing must not move either.
TEST(SideTable, ASlotStaysPutWhileLaterSlotsAreWritten)
{
    SideTable table;
    // The reference to slot 1 is taken before the last slot is first written, so the address check
    // below fails if that write moved it.
    std::u16string& first = table[1];
    first = u"first";
    table[SideTable::kSize] = u"last";
    EXPECT_EQ(&first, &table[1]);
    EXPECT_EQ(first, u"first");
}

TEST(SideTable, RefusesIndicesOutsideTheTable)
{
    SideTable table;
    const SideTable& reading = table;
    // Zero and kSize + 1 sit just outside the 1-based range, one on each side.
    for (const int index : {0, -1, SideTable::kSize + 1}) {
        SCOPED_TRACE(index);
        EXPECT_THROW(table[index], std::out_of_range);
        EXPECT_THROW(reading[index], std::out_of_range);
    }
}

} // namespace
