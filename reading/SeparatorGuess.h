// SPDX-License-Identifier: MIT
#pragma once

#include "TableReader.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace reading {

// What --from says about the input: old scripts name the format they meant.
enum class FormatHint { None, Tsv, Csv };

struct SeparatorGuess {
    char16_t separator = u'\t';
    std::optional<char16_t> alsoFits; // another separator that fits as well: the guess is unsure
};

// The separator among tab, semicolon, comma and pipe that splits the most records, read from
// start, into the same number of fields (two or more), counting the lines each record takes. A tie
// goes to tab, then semicolon, then comma, then pipe; a hint of CSV puts semicolon and comma before
// tab. Records whose fields are all blank, and records where a quote would not close before the
// separator, do not count. When no separator splits any record, the hint's own. In HTML a semicolon
// ends every character reference (&amp;), so it is not guessed there.
SeparatorGuess GuessSeparator(std::u16string_view text, std::size_t start, Quotes quotes,
                              FormatHint hint, bool html = false);

// The separator's name for a message: «табуляция», «точка с запятой», «;»...
std::string SeparatorName(char16_t separator);

} // namespace reading
