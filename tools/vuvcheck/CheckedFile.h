// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace vuvcheck {

// The bytes of the file at path, given as the file system's bytes, read as the trainer reads
// a card file: a regular file only, opened without waiting for a FIFO's writer. Throws
// platform::FileError whose what() is the reason in Russian; the trainer's own messages are
// the window's.
std::string ReadCheckedFile(const std::string& path);

} // namespace vuvcheck
