// SPDX-License-Identifier: MIT
#include "deck/Deck.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cstdint>
#include <string>
#include <vector>

namespace {

struct RoundCase {
    double x;
    std::int64_t halfEven;
    std::int64_t truncated;
};

// Sets the floating-point rounding mode for its lifetime and puts back the mode it found, so each
// pass of the mode loop leaves the environment as it was.
class ScopedRoundingMode {
public:
    explicit ScopedRoundingMode(int mode) : saved_(std::fegetround()) { std::fesetround(mode); }
    ~ScopedRoundingMode() { std::fesetround(saved_); }

private:
    int saved_;
};

TEST(Rounding, TiesGoToEvenAndTruncationDropsTheFractionInEveryRoundingMode)
{
    // 0.49999999999999994 is the largest double below 0.5; adding 0.5 to it gives 1.0 in double
    // arithmetic, so the expected 0 is not reached by adding a half and flooring.
    const std::vector<RoundCase> cases = {
        {0.5, 0, 0},
        {1.5, 2, 1},
        {2.5, 2, 2},
        {-0.5, 0, 0},
        {-1.5, -2, -1},
        {-2.5, -2, -2},
        {19.5, 20, 19},
        {0.49999999999999994, 0, 0},
        {2.5000000000000004, 3, 2},
        {-0.7, -1, 0},
        {3.0, 3, 3},
        {12.5, 12, 12},
        {37.5, 38, 37},
        {-0.0, 0, 0},
    };
    const std::vector<std::pair<std::string, int>> modes = {
        {"to nearest", FE_TONEAREST},
        {"upward", FE_UPWARD},
        {"downward", FE_DOWNWARD},
        {"toward zero", FE_TOWARDZERO},
    };
    for (const auto& [modeName, mode] : modes) {
        const ScopedRoundingMode scoped(mode);
        for (const RoundCase& c : cases) {
            // std::to_string prints six decimals, so the row for 0.49999999999999994 and the row
            // for 0.5 look alike in the trace.
            SCOPED_TRACE(modeName + ", x = " + std::to_string(c.x));
            volatile double x = c.x; // keep the compiler from folding under the default mode
            EXPECT_EQ(deck::RoundHalfEven(x), c.halfEven);
            EXPECT_EQ(deck::TruncTowardZero(x), c.truncated);
        }
    }
}

} // namespace
