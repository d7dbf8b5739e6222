// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>
#include <string>

namespace vuvmake {

// An input that cannot be read; what() is the reason, in Russian.
class InputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// All bytes of the file at path, or of standard input for "-". Throws InputError.
std::string ReadInput(const std::string& path);

} // namespace vuvmake
