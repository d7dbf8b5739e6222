// SPDX-License-Identifier: MIT
#pragma once

#include "Remedy.h"
#include "services/ReadLimit.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace findings {

// An input that cannot be read; what() is the reason, in Russian, without the file's name.
class InputError : public RemediedError {
public:
    using RemediedError::RemediedError;
};

struct InputRules {
    // Past this many bytes the input is refused, whatever it is: a file, a pipe, a device or a
    // file that says it is empty and never ends (those under /proc).
    std::uint64_t maxSize = services::kReadLimit;
    // Only a regular file, opened without waiting for a FIFO's writer, as the trainer opens one.
    bool regularOnly = false;
};

// All bytes of the file at path, or of standard input for "-". Throws InputError. Memory
// stays within maxSize and one read's buffer, also when the input is refused for its size.
std::string ReadInput(const std::string& path, const InputRules& rules);

} // namespace findings
