// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace fuzzing {

// A fuzz input as the file a reader is given. A sheet's XML goes inside a workbook, so that the
// fuzzer spends its time on the XML and not on deflate: the first byte picks .ods (even) or .xlsx
// (odd), the rest is the content of the spreadsheet element, or of sheetData. A vocabulary and an
// Anki collection are taken as they are.
std::string SheetFile(std::string_view input);

// The same for a text document's table: the first byte picks a .docx (even) or an .odt (odd)
// whose body's content is the rest.
std::string DocumentFile(std::string_view input);

// Whether the bytes start as a compound file (an old Office file such as .xls) does.
bool IsCompoundFile(std::string_view input);

} // namespace fuzzing
