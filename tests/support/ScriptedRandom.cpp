// SPDX-License-Identifier: MIT
#include "ScriptedRandom.h"

#include <gtest/gtest.h>

namespace testing_support {

void ScriptedRandom::Script(std::vector<double> draws)
{
    draws_ = std::move(draws);
    // A new script starts again from its first draw.
    next_ = 0;
}

double ScriptedRandom::Next()
{
    // Past the end, the test fails, yet 0.0 comes back so the shuffle runs on.
    if (next_ >= draws_.size()) {
        ADD_FAILURE() << "the shuffle drew more than the " << draws_.size() << " scripted draws";
        return 0.0;
    }
    return draws_[next_++];
}

} // namespace testing_support
