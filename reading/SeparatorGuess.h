// SPDX-License-Identifier: MIT
#pragma once

#include "TableReader.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace reading {

// What --from says about the input: old scripts name the format they meant.
enum class FormatHint { None, Tsv, Csv };

// A separator: one character, or one typed between the words of a hand-made list with its
// spaces (" - ", ": "), of which only the first on a line splits.
struct Separator {
    char16_t character = u'\t';
    bool typed = false;

    friend bool operator==(const Separator&, const Separator&) = default;
};

// The characters typed with spaces between a word and its translation: hyphen, en dash, em dash,
// equals (" - ", " – ", " — ", " = ") and colon (": ").
inline constexpr std::array<char16_t, 5> kTypedSeparators = {u'-', u'–', u'—', u'=', u':'};

// The typed separator as it stands in a line: the character and its spaces.
std::u16string TypedSeparatorText(char16_t character);

// Where the first typed separator of this character stands from `from`, npos if none; its text is
// TypedSeparatorText's, three units for a dash and two for the colon. The three dashes are one
// separator: a list typed by hand mixes them, as keyboards and word processors make them.
std::size_t FindTypedSeparator(std::u16string_view text, std::size_t from, char16_t character);
bool IsDash(char16_t c);

struct SeparatorGuess {
    Separator separator;
    std::optional<Separator> alsoFits; // another separator that fits as well: the guess is unsure
};

// The separator a person would say the list has, records read from start. A quoted field
// decides first: the character beside its quotes. Then a tab that every record holds. Then,
// among tab, semicolon, comma, pipe and the typed ones, the one that splits the most records
// (counting the lines each takes) into the same number of fields, two or more; of those alike,
// one that stands before a space wherever it is (the punctuation of a side) only when no other
// fits, then tab, semicolon (what a Russian spreadsheet writes), comma, pipe, then the typed
// ones; a hint of CSV puts semicolon and comma before tab. Records whose fields are all blank,
// and records where a quote would not close before the separator, do not count. When nothing
// splits any record, the hint's own. In HTML a semicolon ends every character reference
// (&amp;), so it is not guessed there.
SeparatorGuess GuessSeparator(std::u16string_view text, std::size_t start, Quotes quotes,
                              FormatHint hint, bool html = false);

// The separator's name for a message: «табуляция», «точка с запятой», «;»...
std::string SeparatorName(char16_t separator);
std::string SeparatorName(Separator separator);

} // namespace reading
