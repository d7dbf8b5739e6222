// SPDX-License-Identifier: MIT
#pragma once

#include "Diagnostic.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vuvmake {

struct Field {
    std::u16string text;
    std::size_t offset = 0; // where the field starts in the input, its opening quote if quoted
    bool quoted = false;
};

struct Record {
    std::size_t offset = 0;
    std::vector<Field> fields;
    bool cutShort = false; // a quote never closed: the record runs to the end of the text
};

// Reads delimited text as Python's csv module reads the excel and excel-tab dialects: a field
// may be put in double quotes, and then holds separators, line breaks and doubled quotes ("").
// Lines end at LF, CR LF or CR; blank lines are no records. Two things Python lets pass are
// errors here, because they mean a quote was not meant as one: text after a closing quote, and
// a quote that is never closed.
class TableReader {
public:
    TableReader(std::u16string_view text, char16_t separator, std::size_t start = 0);

    // The next record, or false at the end. Problems go to problems; a quote that never closes
    // ends the reading.
    bool Next(Record& record, std::vector<Diagnostic>& problems);

    // Where unit `index` of a field's text stands in the input.
    std::size_t SourceOffset(const Field& field, std::size_t index) const;

private:
    bool atLineEnd() const;
    void skipLineEnd();
    // False when the quote never closes.
    bool readQuoted(Field& field, std::vector<Diagnostic>& problems);

    std::u16string_view text_;
    char16_t separator_;
    std::size_t pos_;
};

// A spreadsheet in a Russian locale writes semicolons: a semicolon is the separator when the
// first record has one outside quotes and no comma there.
char16_t CsvSeparator(std::u16string_view text, std::size_t start);

} // namespace vuvmake
