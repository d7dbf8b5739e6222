// SPDX-License-Identifier: MIT
#pragma once

#include "TextDecoding.h"

#include <string>

namespace platform {

// Paths this long or longer are refused before the file system is asked.
inline constexpr std::size_t kMaxPathLength = 248;

// Reads a whole regular file's bytes from a path given as the file system's bytes, of any
// length. Throws FileError, checking in this order: a NUL in the path, its folder, the file
// itself, opening it.
std::string ReadNativeFile(const std::string& path);

// Whether the trainer refuses the path for its length, counted in the characters it is shown as.
bool TrainerRefusesPath(const std::string& path);

// ReadNativeFile with the trainer's rule first: a path too long is refused.
std::string ReadTrainerFile(const std::string& path);

// Reads an open descriptor (a pipe, standard input) to its end, appending to bytes. Returns 0,
// or the errno of the read that failed.
int ReadToEnd(int fd, std::string& bytes);

// ReadTrainerFile for a path given as text.
std::string ReadFileBytes(const std::u16string& path);

// ReadFileBytes, then DecodeText.
DecodedText ReadTextFile(const std::u16string& path);

} // namespace platform
