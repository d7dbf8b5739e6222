// SPDX-License-Identifier: MIT
#pragma once

#include "SheetRows.h"
#include "XmlStream.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

namespace reading {

// The OpenDocument namespaces a spreadsheet's and a text document's tables are written in.
inline constexpr std::string_view kOdfTable = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
inline constexpr std::string_view kOdfText = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
inline constexpr std::string_view kOdfOffice = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";

// A count attribute (a repeat, a span, a number of spaces): 1 where it is missing or no count,
// at most a sheet's rows.
inline std::uint64_t OdfCount(const char** attributes, std::string_view name)
{
    const char* value = XmlAttribute(attributes, name);
    if (value == nullptr) {
        return 1;
    }
    std::uint64_t n = 0;
    const std::string_view text(value);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (error != std::errc() || n == 0) {
        return 1;
    }
    return std::min<std::uint64_t>(n, SheetRows::kRows);
}

// A paragraph's text appended as it shows: spaces, tabs and line ends in it are one space, as in
// any ODF reader (a document writes more of them as <text:s/>). rawSpace says that what is
// appended so far ends in such a space.
inline void AppendOdfText(std::string& out, std::string_view text, bool& rawSpace)
{
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            if (!rawSpace) {
                out += ' ';
            }
            rawSpace = true;
        } else {
            out += c;
            rawSpace = false;
        }
    }
}

} // namespace reading
