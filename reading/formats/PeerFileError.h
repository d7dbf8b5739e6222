// SPDX-License-Identifier: MIT
#pragma once

#include "findings/Remedy.h"

namespace reading {

// A file of another program that cannot be read as a word list: a damaged or unknown package, a
// format that is refused. what() is the reason, in Russian; nothing is written.
class PeerFileError : public findings::RemediedError {
public:
    using findings::RemediedError::RemediedError;
};

} // namespace reading
