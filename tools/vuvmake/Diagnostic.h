// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace vuvmake {

enum class Severity { Error, Warning };

// One finding about the input, at an offset of its decoded text.
struct Diagnostic {
    std::size_t offset = 0;
    Severity severity = Severity::Error;
    std::string message; // UTF-8
};

// A diagnostic placed at a line and column, as it is printed.
struct Finding {
    std::size_t line = 1;
    std::size_t column = 1;
    Severity severity = Severity::Error;
    std::string message;
    std::optional<std::string> place; // instead of line and column: where in a file not of lines
};

} // namespace vuvmake
