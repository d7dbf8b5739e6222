// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>

namespace reading {

// A file of another program that cannot be read as a word list: a damaged or unknown package, a
// format that is refused. what() is the reason, in Russian; nothing is written.
class PeerFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace reading
