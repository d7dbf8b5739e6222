// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>

namespace services {

// A file or folder that could not be read; what() is the message the user sees.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace services
