// SPDX-License-Identifier: MIT
#include "VuvmakeInvariants.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Every word list the vuvmake fuzzer was seeded with or ever found keeps its invariants.
TEST(VuvmakeFuzzRegressions, EverySavedInputKeepsTheInvariants)
{
    int inputs = 0;
    for (const char* folder : {KALVORO_VUVMAKE_CORPUS, KALVORO_VUVMAKE_REGRESSIONS}) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (!entry.is_regular_file()) {
                continue;
            }
            SCOPED_TRACE(entry.path().string());
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(in), {}};
            EXPECT_EQ(fuzzing::CheckVuvmakeInvariants(bytes), "");
            ++inputs;
        }
    }
    EXPECT_GT(inputs, 0) << "no saved inputs were found";
}

} // namespace
