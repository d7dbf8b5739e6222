// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vuvmake {

bool LooksLikeZstd(std::string_view bytes);

// zstd-compressed bytes unpacked, refused (PeerFileError) past `limit` bytes or when damaged.
std::string UnpackZstd(std::string_view packed, std::uint64_t limit);

} // namespace vuvmake
