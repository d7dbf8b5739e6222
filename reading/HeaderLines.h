// SPDX-License-Identifier: MIT
#pragma once

#include "findings/Diagnostic.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace reading {

// What the "#key:value" lines at the start of an export say, as the plain-text exports of
// flash-card programs write them (#separator:tab, #html:true, #tags column:3).
struct HeaderSettings {
    std::optional<char16_t> separator;
    bool html = false;
    std::vector<int> asideColumns;   // 1-based: a note's id, type, deck or tags, never a side
    std::u16string_view columnNames; // the #columns: value, split by the separator
    std::size_t dataStart = 0;       // the first line that is not a header line
};

// Reads the "#key:value" lines with a known key before the first record: #separator:, #html:,
// #guid column:, #notetype column:, #deck column:, #tags column: and #columns: are understood,
// #notetype:, #deck: and #tags: skipped. Any other line is a record (a list may begin with
// "#1<TAB>первый"); one that looks like a header line is warned about once. A value that
// cannot be used is an error.
HeaderSettings ReadHeaderLines(std::u16string_view text,
                               std::vector<findings::Diagnostic>& problems);

// The columns (1-based) that #columns: names as a note's id, type, deck or tags.
std::vector<int> ColumnsNamedAside(std::u16string_view names, char16_t separator);

} // namespace reading
