// SPDX-License-Identifier: MIT
#pragma once

#include "TextDecoding.h"

#include <string>

namespace platform {

// Paths this long or longer are refused before the file system is asked.
inline constexpr std::size_t kMaxPathLength = 248;

// Reads a whole regular file's bytes. Throws FileError, checking in this order: the path's
// length, its folder, the file itself, opening it.
std::string ReadFileBytes(const std::u16string& path);

// ReadFileBytes, then DecodeText.
DecodedText ReadTextFile(const std::u16string& path);

} // namespace platform
