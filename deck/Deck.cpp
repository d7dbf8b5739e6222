// SPDX-License-Identifier: MIT
#include "Deck.h"

#include <algorithm>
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
    const auto slot = static_cast<std::size_t>(index - 1);
    if (slot >= slots_.size()) {
        // Room for the whole table at once, so a slot once handed out never moves while later
        // slots are written.
        slots_.reserve(kSize);
        slots_.resize(slot + 1);
    }
    return slots_[slot];
}

const std::u16string& SideTable::operator[](int index) const
{
    checkIndex(index);
    static const std::u16string kUnwritten;
    const auto slot = static_cast<std::size_t>(index - 1);
    return slot < slots_.size() ? slots_[slot] : kUnwritten;
}

void SideTable::TakeWrittenSlots(SideTable&& written)
{
    if (written.slots_.size() > slots_.size()) {
        slots_.reserve(kSize);
        slots_.resize(written.slots_.size());
    }
    std::move(written.slots_.begin(), written.slots_.end(), slots_.begin());
    written.slots_.clear();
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
