// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace reading {

// The pieces of a spreadsheet's number format code ("#,##0.00", "dd.mm.yyyy", "0%;(0%)").
enum class TokenKind {
    Literal,     // text shown as it is: quoted, escaped, or a character with no role
    Digit,       // 0 # ?
    Point,       // .
    Comma,       // , : its role says what it does
    Percent,     // %
    Exponent,    // E+ E-
    GeneralForm, // General or @: the number in general form
    DatePart,    // y m d h s, with how many letters were written
    Elapsed,     // [h] [m] [s]
    AmPm,        // AM/PM or A/P
};

// What a placeholder shows where the number has no digit: 0 a zero, ? a space, # nothing.
enum class Placeholder : char { Zero = '0', Space = '?', Hash = '#' };

enum class DateUnit { Year, Month, Day, Hour, Minute, Second };

// Between integer placeholders a comma groups thousands; after the last placeholder each one
// divides by 1000; anywhere else it is shown.
enum class CommaRole { Literal, Thousands, Scale };

struct FormatToken {
    TokenKind kind = TokenKind::Literal;
    std::string text; // Literal: the text; AmPm: as written, for its case
    Placeholder placeholder = Placeholder::Zero;
    DateUnit unit = DateUnit::Year;
    int count = 0; // DatePart and Elapsed: letters written
    CommaRole comma = CommaRole::Literal;
    bool exponentPlus = false; // E+ shows the sign of a positive exponent too
};

// One of the code's sections: for all numbers, or for the negative ones, zero, text.
struct FormatSection {
    std::vector<FormatToken> tokens;
    bool date = false;
    bool supported = true;
    bool english = true; // no locale, or an English one: names of months in English
};

// The sections of a code, at least one. A code this does not repeat (fractions, conditions,
// the system's own date formats, a code longer than Excel takes) gives a section that is not
// supported, rather than text other than the sheet's.
std::vector<FormatSection> ParseFormatCode(std::string_view code);

} // namespace reading
