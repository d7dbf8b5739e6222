// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <random>

namespace services {

// Reals in [0, 1). The shuffle reseeds it at every load.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void Reseed() = 0;
    virtual double Next() = 0;
};

class ClockRandomSource final : public RandomSource {
public:
    void Reseed() override;
    double Next() override;

private:
    std::mt19937_64 engine_;
};

} // namespace services
