// SPDX-License-Identifier: MIT
#include "SavedInputs.h"
#include "VuvmakeInvariants.h"

#include <gtest/gtest.h>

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

} // namespace
