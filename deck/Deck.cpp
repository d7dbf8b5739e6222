// SPDX-License-Identifier: MIT
#include "Deck.h"

#include <cmath>
#include <stdexcept>

namespace deck {
namespace {

void checkIndex(int index)
{
    if (index < 1 || index > SideTable::kSize) {
        throw std::out_of_range("side_rec index " + std::to_string(index) + " out of range");
    }
}

} // namespace

std::u16string& SideTable::operator[](int index)
{
    checkIndex(index);
    return slots_[static_cast<std::size_t>(index - 1)];
}

const std::u16string& SideTable::operator[](int index) const
{
    checkIndex(index);
    return slots_[static_cast<std::size_t>(index - 1)];
}

std::int64_t RoundHalfEven(double x)
{
    // Ties to even are symmetric about 0; for x >= 0 both floor and the subtraction below are
    // exact, so no rounding mode can tip a tie.
    if (x < 0) {
        return -RoundHalfEven(-x);
    }
    const double below = std::floor(x);
    const double fraction = x - below;
    auto result = static_cast<std::int64_t>(below);
    if (fraction > 0.5 || (fraction == 0.5 && result % 2 != 0)) {
        ++result;
    }
    return result;
}

std::int64_t TruncTowardZero(double x)
{
    return static_cast<std::int64_t>(std::trunc(x));
}

} // namespace deck
