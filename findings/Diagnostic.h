// SPDX-License-Identifier: MIT
#pragma once

#include "Finding.h"

#include <cstddef>
#include <string>

namespace findings {

// One finding about the input, at an offset of its decoded text, before it is placed.
struct Diagnostic {
    std::size_t offset = 0;
    Severity severity = Severity::Error;
    std::string message; // UTF-8
};

} // namespace findings
