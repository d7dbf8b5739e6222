// SPDX-License-Identifier: MIT
#pragma once

#include "Finding.h"

#include <cstddef>
#include <string>
#include <utility>

namespace findings {

// One finding about the input, at an offset of its decoded text, before it is placed.
struct Diagnostic {
    Diagnostic() = default;
    Diagnostic(std::size_t at, Severity kind, std::string text, Remedy what = {})
        : offset(at), severity(kind), message(std::move(text)), remedy(std::move(what))
    {}

    std::size_t offset = 0;
    Severity severity = Severity::Error;
    std::string message; // UTF-8
    Remedy remedy;
};

} // namespace findings
