// SPDX-License-Identifier: MIT
#include "CardReaderInvariants.h"
#include "VuvcheckInvariants.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Every input the fuzzers were seeded with or ever found keeps the invariants of both.
TEST(FuzzRegressions, EverySavedInputKeepsTheInvariants)
{
    int inputs = 0;
    // Each input from the three folders is checked by both the reader and the checker; a missing
    // folder makes directory_iterator throw and fails the test.
    for (const char* folder : {KALVORO_FUZZ_CORPUS, KALVORO_FUZZ_REGRESSIONS, KALVORO_EXAMPLES}) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (!entry.is_regular_file()) {
                continue;
            }
            SCOPED_TRACE(entry.path().string());
            // Binary mode keeps CR LF and every other byte exactly as saved.
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(in), {}};
            EXPECT_EQ(fuzzing::CheckCardReaderInvariants(bytes), "") << "reader";
            EXPECT_EQ(fuzzing::CheckVuvcheckInvariants(bytes), "") << "checker";
            ++inputs;
        }
    }
    // Counting catches folders that exist but are empty, where the loop would pass without
    // checking anything.
    EXPECT_GT(inputs, 0) << "no saved inputs were found";
}

} // namespace
