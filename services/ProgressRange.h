// SPDX-License-Identifier: MIT
#pragma once

namespace services {

// The range rule of a progress bar, kept apart from any widget so that the window's bar and
// test doubles behave alike: the minimum is 0, the position is held within the range, and
// lowering the maximum below the position moves the position down to it.
class ProgressRange {
public:
    int Position() const { return position_; }
    int Max() const { return max_; }

    void SetPosition(int position);
    // Throws PropertyOutOfRange for a maximum below the minimum, changing nothing.
    void SetMax(int max);
    void StepBy(int step);

private:
    static constexpr int kMin = 0;
    int max_ = 100;
    int position_ = 0;
};

} // namespace services
