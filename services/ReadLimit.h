// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace platform {

// The most any program here reads of one file or stream: past it, input is refused rather than
// read until memory runs out.
inline constexpr std::uint64_t kMaxReadBytes = 1ull << 30;

} // namespace platform
