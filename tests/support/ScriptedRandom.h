// SPDX-License-Identifier: MIT
#pragma once

#include "services/RandomSource.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace testing_support {

// Hands out the given draws in order; a draw past the script fails the test.
class ScriptedRandom final : public services::RandomSource {
public:
    ScriptedRandom() = default;
    explicit ScriptedRandom(std::vector<double> draws) : draws_(std::move(draws)) {}

    void Script(std::vector<double> draws);
    void Reseed() override { ++reseeds_; }
    double Next() override;

    int reseeds() const { return reseeds_; }
    std::size_t drawsTaken() const { return next_; }

private:
    std::vector<double> draws_;
    std::size_t next_ = 0;
    int reseeds_ = 0;
};

} // namespace testing_support
