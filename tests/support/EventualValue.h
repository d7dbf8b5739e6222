// SPDX-License-Identifier: MIT
#pragma once

#include <QTest>

#include <gtest/gtest.h>

namespace testing_support {

// Runs the event loop until get() returns want, for at most timeoutMs. A failure names the value
// last seen, so that a wrong announcement reads as one and not as a time-out. Use it inside a
// GoogleTest check: EXPECT_TRUE(Becomes([&] { return announced(); }, label2())).
template <typename Get, typename Want>
::testing::AssertionResult Becomes(Get get, const Want& want, int timeoutMs = 5000)
{
    auto seen = get();
    const bool reached = seen == want || QTest::qWaitFor(
                                             [&] {
                                                 seen = get();
                                                 return seen == want;
                                             },
                                             timeoutMs);
    if (reached) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "still " << ::testing::PrintToString(seen) << " after " << timeoutMs
           << " ms; waited for " << ::testing::PrintToString(want);
}

} // namespace testing_support
