// SPDX-License-Identifier: MIT
#pragma once

#include "FileError.h"
#include "TextDecoding.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace services {

// Paths this long or longer are refused before the file system is asked.
inline constexpr std::size_t kMaxPathLength = 248;

// Reads a whole regular file's bytes from a path given as the file system's bytes, of any
// length. Throws FileError, checking in this order: a NUL in the path, its folder, the file
// itself, opening it.
std::string ReadNativeFile(const std::string& path);

// Whether the trainer refuses the path for its length, counted in the characters it is shown as.
bool TrainerRefusesPath(const std::string& path);

// ReadNativeFile with the trainer's rules: a path too long is refused, and so is a file of
// more than kReadLimit (however large the size it reports).
std::string ReadTrainerFile(const std::string& path);

// Given the bytes a file starts with, how many of them are all a reader needs of it; nothing
// while it needs more.
using EnoughOfFile = std::function<std::optional<std::size_t>(std::string_view bytes)>;

// ReadTrainerFile that stops as soon as enough says the bytes read so far suffice and returns
// those it named. Only what is needed counts against the bound.
std::string ReadTrainerFileStart(const std::string& path, const EnoughOfFile& enough);

// ReadTrainerFileStart with another bound.
std::string ReadFileStart(const std::string& path, std::uint64_t limit, const EnoughOfFile& enough);

// The error for a file whose reading ran out of memory.
FileError OutOfMemoryReading(const std::string& path);

// ReadTrainerFile for a path given as text.
std::string ReadFileBytes(const std::u16string& path);

// ReadFileBytes, then DecodeText.
DecodedText ReadTextFile(const std::u16string& path);

} // namespace services
