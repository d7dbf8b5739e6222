// SPDX-License-Identifier: MIT
#include "services/ProgressRange.h"

#include "services/PropertyOutOfRange.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using services::ProgressRange;

// Each case runs act on a freshly made range and then states both the position and the maximum
// that must follow.
struct RangeCase {
    std::string name;
    std::function<void(ProgressRange&)> act;
    int position;
    int max;
};

TEST(ProgressRange, HoldsThePositionWithinTheRange)
{
    const std::vector<RangeCase> cases = {
        {"starts at 0 of 100", [](ProgressRange&) {}, 0, 100},
        {"position inside", [](ProgressRange& r) { r.SetPosition(40); }, 40, 100},
        {"position beyond the maximum", [](ProgressRange& r) { r.SetPosition(101); }, 100, 100},
        {"negative position", [](ProgressRange& r) { r.SetPosition(-3); }, 0, 100},
        {"lowering the maximum moves the position down",
         [](ProgressRange& r) {
             r.SetPosition(50);
             r.SetMax(5);
         },
         5, 5},
        {"raising the maximum keeps the position",
         [](ProgressRange& r) {
             // The position 2 set next is clamped to 1, and raising the maximum to 9 leaves it at
             // 1: the clamp is not undone.
             r.SetMax(1);
             r.SetPosition(2);
             r.SetMax(9);
         },
         1, 9},
        {"a step past the end stops there",
         [](ProgressRange& r) {
             r.SetMax(5);
             r.SetPosition(4);
             // 4 + 2 = 6 lies past the maximum, so the step stops at 5.
             r.StepBy(2);
         },
         5, 5},
        {"a maximum of 0 is accepted",
         [](ProgressRange& r) {
             r.SetPosition(2);
             // Lowering the maximum to 0 pulls the position 2 down to 0, and the step of 2 then
             // cannot leave 0.
             r.SetMax(0);
             r.StepBy(2);
         },
         0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgressRange range;
        c.act(range);
        EXPECT_EQ(range.Position(), c.position);
        EXPECT_EQ(range.Max(), c.max);
    }
}

TEST(ProgressRange, RefusesAMaximumBelowTheMinimumAndChangesNothing)
{
    ProgressRange range;
    // A position set before the refused call shows that nothing was changed by it.
    range.SetPosition(7);
    try {
        range.SetMax(-1);
        FAIL() << "a maximum of -1 was accepted";
    } catch (const services::PropertyOutOfRange& error) {
        EXPECT_STREQ(error.what(), "TProgressBar property out of range");
    }
    // The default maximum of 100 survives the refusal.
    EXPECT_EQ(range.Max(), 100);
    EXPECT_EQ(range.Position(), 7);
}

} // namespace
