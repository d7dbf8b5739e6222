// SPDX-License-Identifier: MIT
#include "RandomSource.h"

#include <chrono>

namespace services {

void ClockRandomSource::Reseed()
{
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    engine_.seed(static_cast<std::uint64_t>(now));
}

double ClockRandomSource::Next()
{
    // The top 53 bits as a fraction: exactly representable, so never 1.0.
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

} // namespace services
