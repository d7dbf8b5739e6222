// SPDX-License-Identifier: MIT
#include "ProgressRange.h"

#include "PropertyOutOfRange.h"

#include <algorithm>
#include <cstdint>

namespace services {

void ProgressRange::SetPosition(int position)
{
    position_ = std::clamp(position, kMin, max_);
}

void ProgressRange::SetMax(int max)
{
    if (max < kMin) {
        throw PropertyOutOfRange("TProgressBar");
    }
    max_ = max;
    position_ = std::min(position_, max_);
}

void ProgressRange::StepBy(int step)
{
    // Widened so that a step near the int limits cannot overflow before it is held in range.
    const auto moved = static_cast<std::int64_t>(position_) + step;
    position_ = static_cast<int>(std::clamp<std::int64_t>(moved, kMin, max_));
}

} // namespace services
