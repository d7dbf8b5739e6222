// SPDX-License-Identifier: MIT
#pragma once

#include "Remedy.h"

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace findings {

// vuvmake reports errors and warnings; vuvcheck also tells what the trainer will do.
enum class Severity { Error, Warning, Info };

// A finding placed as it is printed: at a line and column of the input.
struct Finding {
    Finding() = default;
    // Most findings have no remedy to name.
    Finding(std::size_t atLine, std::size_t atColumn, Severity kind, std::string text,
            std::optional<std::string> where, Remedy what = {})
        : line(atLine), column(atColumn), severity(kind), message(std::move(text)),
          place(std::move(where)), remedy(std::move(what))
    {}

    std::size_t line = 1;
    std::size_t column = 1;
    Severity severity = Severity::Error;
    std::string message;              // UTF-8, safe for a terminal: control characters escaped
    std::optional<std::string> place; // instead of line and column: where in a file not of lines
    Remedy remedy;                    // said after the message, in each program's own words
};

// "ошибка", "предупреждение" or "сведения", as both tools print the kind of a finding.
const char* SeverityWord(Severity severity);

// Appends the finding as both tools print it: "NAME:LINE:COLUMN: kind: message", with the
// place, escaped, instead of the line and column when it has one, and neither when that place
// is empty (the whole file), and the remedy in the command line's words. name is shown as given.
void AppendFinding(std::string& out, std::string_view name, const Finding& finding);

// A message of a few pieces made in one buffer, rather than in one more for each piece: some
// come for every side of a list.
std::string JoinedMessage(std::initializer_list<std::string_view> pieces);

// Why a byte is wrong in a file that begins with a UTF-8 mark.
inline constexpr std::string_view kNotUtf8AfterMark =
    "не продолжает UTF-8, а файл начинается с метки UTF-8";

// "байт 0xC3 " followed by why: a byte that is not UTF-8 where it should be.
std::string BadByteMessage(unsigned char byte, std::string_view why);

} // namespace findings
