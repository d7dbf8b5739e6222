// SPDX-License-Identifier: MIT
#pragma once

#include "CardList.h"
#include "Diagnostic.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace vuvmake {

struct MakeOptions {
    bool csv = false;    // commas (or semicolons), else tabs; a #separator: line decides first
    int firstColumn = 1; // 1-based
    int secondColumn = 2;
    std::optional<char16_t> replaceLt; // the stand-in for '<'
};

struct Finding {
    std::size_t line = 1;
    std::size_t column = 1;
    Severity severity = Severity::Error;
    std::string message;
    std::optional<std::string> place; // instead of line and column: where in a file not of lines
};

struct MadeCards {
    CardList cards;
    std::vector<Finding> findings; // in input order
    bool failed = false;           // an error was found: nothing may be written
};

// Reads a word list's bytes (decoded by the trainer's rule) into cards whose sides the window
// shows as given. The bytes are taken so that they can be let go once decoded.
MadeCards MakeCards(std::string bytes, const MakeOptions& options);

class RecordSource;

// The same from another program's records: every rule after the reading is the text's. May throw
// PeerFileError from the source.
MadeCards MakeCards(RecordSource& source, const MakeOptions& options);

} // namespace vuvmake
