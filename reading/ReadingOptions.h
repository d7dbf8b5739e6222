// SPDX-License-Identifier: MIT
#pragma once

#include "reading/CardMaker.h"
#include "services/ReadLimit.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace reading {

// Everything a word list is read by, whoever asks: vuvmake's options and the maker's panel are
// both this. What is left unset the file or the guess decides.
struct ReadingOptions {
    MakeOptions make;
    std::optional<std::string> sheet;             // which sheet of a workbook, by name or number
    std::optional<std::string> deck;              // which deck of an Anki package
    std::uint64_t maxSize = services::kReadLimit; // bytes read from the input at most
};

// The separators with a name: --separator takes the word, the maker lists the label. Any other
// single character is a separator too.
struct NamedSeparator {
    std::string_view word;
    char16_t character;
    std::string_view label;
};
inline constexpr std::array<NamedSeparator, 5> kNamedSeparators = {{
    {"tab", u'\t', "Табуляция"},
    {"semicolon", u';', "Точка с запятой"},
    {"comma", u',', "Запятая"},
    {"space", u' ', "Пробел"},
    {"pipe", u'|', "Вертикальная черта"},
}};

// The encodings a list may be read in, as --encoding names them and the maker lists them.
struct NamedEncoding {
    std::string_view word;
    InputEncoding encoding;
    std::string_view label;
};
inline constexpr std::array<NamedEncoding, 6> kNamedEncodings = {{
    {"utf-8", InputEncoding::Utf8, "UTF-8"},
    {"windows-1251", InputEncoding::Windows1251, "Windows-1251"},
    {"utf-16le", InputEncoding::Utf16Le, "UTF-16 LE"},
    {"utf-16be", InputEncoding::Utf16Be, "UTF-16 BE"},
    {"koi8-r", InputEncoding::Koi8R, "KOI8-R"},
    {"cp866", InputEncoding::Cp866, "CP866 (DOS)"},
}};

} // namespace reading
