// SPDX-License-Identifier: MIT
#pragma once

#include "deck/TextPosition.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace reading {

// While a list's cards are made, a place comes in one of three measures; each is named for what
// it counts, so that a use says which it holds.

// A UTF-16 unit of a text's decoded bytes: where a text's fields and findings stand until their
// lines are known.
using TextOffset = std::size_t;

// A text's line and column packed into one number that sorts as the offsets did, once the text
// has gone.
using PackedPosition = std::uint64_t;

// A place in another program's file: its record's key and field (PlaceOffset), named by
// RecordSource::Place.
using RecordPlace = std::size_t;

// Where a card's two fields start: in a text their TextOffsets, then their PackedPositions; in
// another program's file their RecordPlaces.
using CardOrigin = std::array<std::uint64_t, 2>;

inline PackedPosition PackPosition(const deck::LineColumn& at)
{
    constexpr std::size_t kMost = 0xFFFFFFFF; // a position past this says only "far"
    return PackedPosition{std::min(at.line, kMost)} << 32 | std::min(at.column, kMost);
}

inline std::size_t LineOf(PackedPosition position)
{
    return static_cast<std::size_t>(position >> 32);
}

inline std::size_t ColumnOf(PackedPosition position)
{
    return static_cast<std::size_t>(position & 0xFFFFFFFF);
}

} // namespace reading
