// SPDX-License-Identifier: MIT
#include "controls/DisplayScale.h"

#include <gtest/gtest.h>

namespace {

// Worked cases: 441·25/13 = 848.08 rounds to 848, and 7·16/13 = 8.62 rounds to 9. 2000000000·3
// overflows 32 bits, so the product must be formed wider before dividing. -3/4 = -0.75 gives -1.
TEST(MulDiv, MultipliesThenDividesRoundingHalfAwayFromZero)
{
    struct Case {
        const char* name;
        int value, numerator, denominator, result;
    };
    const Case cases[] = {
        {"exact", 441, 26, 13, 882},
        {"below a half, down", 441, 25, 13, 848},
        {"above a half, up", 7, 16, 13, 9},
        {"a half, away from zero", 5, 1, 2, 3},
        {"a negative half, away from zero", -5, 1, 2, -3},
        {"a half over a negative divisor", 5, 1, -2, -3},
        {"a quarter, down", 1, 1, 4, 0},
        {"three quarters, up", -3, 1, 4, -1},
        {"the product beyond 32 bits", 2000000000, 3, 4, 1500000000},
        {"the identity", 611, 13, 13, 611},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(controls::MulDiv(c.value, c.numerator, c.denominator), c.result);
    }
}

// With no screen the scale is the identity, so a rectangle passed through it comes back unchanged.
// Of with a null argument must also be one.
TEST(DisplayScale, IsOneWithoutAScreenAndOutsideAForm)
{
    const QFont font(QStringLiteral("DejaVu Sans"));
    const controls::DisplayScale none = controls::DisplayScale::ForScreen(nullptr, font);
    EXPECT_TRUE(none.IsOne());
    EXPECT_EQ(none(QRect(8, 7, 425, 52)), QRect(8, 7, 425, 52));
    EXPECT_TRUE(controls::DisplayScale::Of(nullptr).IsOne());
}

} // namespace
