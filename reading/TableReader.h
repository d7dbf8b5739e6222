// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace reading {

// How a '"' at the start of a field is read.
enum class Quotes {
    Lenient, // a quoted field if its closing quote is followed by the separator or the record's end
    None,    // always text, as lists that never quote write it
};

struct Field {
    std::u16string_view raw; // the text in the input, between the quotes if quoted
    std::size_t offset = 0;  // where the field starts in the input, its opening quote if quoted
    bool quoted = false;
    bool looseQuote = false; // opens with '"' but is no quoted field, so its quotes are text

    // The field's text: raw, with each doubled quote of a quoted field made one.
    std::u16string Text() const;
    // The same into out, whose room is kept for the next field.
    void TextInto(std::u16string& out) const;
    // Not quoted, and every unit space or tab, or none at all: what a spreadsheet writes for
    // an empty row. A quoted empty field was written on purpose.
    bool Blank() const;
};

struct Record {
    std::size_t offset = 0;
    std::size_t end = 0; // past its last field, before the line end
    std::vector<Field> fields;
};

// Reads delimited text as Python's csv module reads the excel and excel-tab dialects: a field
// may be put in double quotes, and then holds separators, line breaks and doubled quotes ("").
// Lines end at LF, CR LF or CR; blank lines are no records. Where Python would take a quote
// that was not meant as one (text after the closing quote, or a quote never closed), the field
// is read as plain text up to the next separator, quotes and all, and marked looseQuote.
class TableReader {
public:
    TableReader(std::u16string_view text, char16_t separator, std::size_t start = 0,
                Quotes quotes = Quotes::Lenient);

    // The next record, or false at the end. The fields view the text given.
    bool Next(Record& record);

    // Where unit `index` of a field's text stands in the input.
    static std::size_t SourceOffset(const Field& field, std::size_t index);

private:
    void skipLineEnd();
    void readPlain(Field& field);
    // True when the quote at pos_ opens a quoted field; it is then read.
    bool readQuoted(Field& field);

    std::u16string_view text_;
    char16_t separator_;
    std::size_t pos_;
    Quotes quotes_;
};

} // namespace reading
