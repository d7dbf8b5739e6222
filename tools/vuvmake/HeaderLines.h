// SPDX-License-Identifier: MIT
#pragma once

#include "Diagnostic.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace vuvmake {

// What the "#key:value" lines at the start of an export say, as the plain-text exports of
// flash-card programs write them (#separator:tab, #html:true).
struct HeaderSettings {
    std::optional<char16_t> separator;
    bool html = false;
    std::size_t dataStart = 0; // the first line that is not a header line
};

// Reads the lines that begin with '#' before the first record; #separator: and #html: are
// understood, every other such line is skipped. A value that cannot be used is an error.
HeaderSettings ReadHeaderLines(std::u16string_view text, std::vector<Diagnostic>& problems);

} // namespace vuvmake
