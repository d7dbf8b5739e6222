// SPDX-License-Identifier: MIT
#include "SavedInputs.h"
#include "VuvmakeInvariants.h"
#include "writing/OutputPlan.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Every word list the vuvmake fuzzer was seeded with or ever found keeps its invariants.
TEST(VuvmakeFuzzRegressions, EverySavedInputKeepsTheInvariants)
{
    const auto inputs = fuzzing::SavedInputs({KALVORO_VUVMAKE_CORPUS, KALVORO_VUVMAKE_REGRESSIONS});
    for (const auto& [file, bytes] : inputs) {
        SCOPED_TRACE(file);
        EXPECT_EQ(fuzzing::CheckVuvmakeInvariants(bytes), "");
    }
    EXPECT_GT(inputs.size(), 0u) << "no saved inputs were found";
}

// A list too long for one file of the real table keeps them across its parts. It is made here
// rather than saved with the seeds: as long as it is, a seed would make the fuzzer start at its
// longest inputs.
TEST(VuvmakeFuzzRegressions, AListOfTwoPartsKeepsTheInvariants)
{
    std::string list(1, '\0'); // the first byte picks no option
    const std::size_t rows = writing::CardsPerFile() + writing::CardsPerFile() / 2;
    for (std::size_t row = 0; row < rows; ++row) {
        list += "w" + std::to_string(row) + "\ts" + std::to_string(row) + "\n";
    }
    ASSERT_EQ(writing::PlanOutputs("w.vuv", rows, u"w").size(), 2u);
    EXPECT_EQ(fuzzing::CheckVuvmakeInvariants(list), "");
}

} // namespace
