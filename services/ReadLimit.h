// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace services {

// The most bytes a card file or a word list is read to. Far beyond any real deck (the trainer
// keeps 512 cards), yet small enough that an endless or absurd input ends with a message
// instead of the machine's memory running out.
inline constexpr std::uint64_t kReadLimit = std::uint64_t{1} << 30;

} // namespace services
