// SPDX-License-Identifier: MIT
#include "TableReader.h"

namespace vuvmake {
namespace {

bool isLineEnd(char16_t c)
{
    return c == u'\n' || c == u'\r';
}

} // namespace

TableReader::TableReader(std::u16string_view text, char16_t separator, std::size_t start)
    : text_(text), separator_(separator), pos_(start)
{}

bool TableReader::atLineEnd() const
{
    return pos_ >= text_.size() || isLineEnd(text_[pos_]);
}

void TableReader::skipLineEnd()
{
    // CR LF counts as one line end, and a lone CR or LF as one too. At most one line end is
    // consumed per call.
    if (pos_ < text_.size() && text_[pos_] == u'\r') {
        ++pos_;
        if (pos_ < text_.size() && text_[pos_] == u'\n') {
            ++pos_;
        }
    } else if (pos_ < text_.size() && text_[pos_] == u'\n') {
        ++pos_;
    }
}

bool TableReader::Next(Record& record, std::vector<Diagnostic>& problems)
{
    // Only empty lines are skipped; a line of spaces is a record with text.
    while (pos_ < text_.size() && isLineEnd(text_[pos_])) {
        skipLineEnd(); // blank lines hold no record
    }
    if (pos_ >= text_.size()) {
        return false;
    }
    record.offset = pos_;
    record.fields.clear();
    record.cutShort = false;
    for (;;) {
        // Every record has at least one field. "a,b," gives three fields, the last empty, because
        // after the final separator the loop runs once more at the line end.
        Field& field = record.fields.emplace_back();
        field.offset = pos_;
        // A quote counts only as the first unit of a field; one in the middle of a field is plain
        // text.
        if (pos_ < text_.size() && text_[pos_] == u'"') {
            // After an unclosed quote pos_ is at the end of the text, so this record is still
            // returned and the next call returns false.
            record.cutShort = !readQuoted(field, problems);
        } else {
            const std::size_t start = pos_;
            while (!atLineEnd() && text_[pos_] != separator_) {
                ++pos_;
            }
            field.text.assign(text_.substr(start, pos_ - start));
        }
        if (pos_ < text_.size() && text_[pos_] == separator_) {
            ++pos_;
            continue;
        }
        skipLineEnd();
        return true;
    }
}

bool TableReader::readQuoted(Field& field, std::vector<Diagnostic>& problems)
{
    field.quoted = true;
    ++pos_;
    for (;;) {
        // Separators and line breaks up to the next quote all belong to the field.
        const std::size_t quote = text_.find(u'"', pos_);
        if (quote == std::u16string_view::npos) {
            problems.push_back({field.offset, Severity::Error,
                                "кавычка открывает поле, но не закрыта до конца файла"});
            field.text.append(text_.substr(pos_));
            pos_ = text_.size();
            return false;
        }
        field.text.append(text_.substr(pos_, quote - pos_));
        pos_ = quote + 1;
        // A doubled quote stands for one quote and does not close the field. "a""b" reads as a"b.
        if (pos_ < text_.size() && text_[pos_] == u'"') {
            field.text.push_back(u'"');
            ++pos_;
            continue;
        }
        break;
    }
    // Text after the closing quote is reported at its first unit, then kept as field text up to
    // the separator or line end. So "ab"c, gives abc with one error.
    if (!atLineEnd() && text_[pos_] != separator_) {
        problems.push_back({pos_, Severity::Error,
                            "после закрывающей кавычки ожидался разделитель или конец строки; "
                            "кавычку внутри поля пишут дважды: \"\""});
        const std::size_t start = pos_;
        while (!atLineEnd() && text_[pos_] != separator_) {
            ++pos_;
        }
        field.text.append(text_.substr(start, pos_ - start));
    }
    // Stray text after the quote still counts as a closed field; only the missing closing quote
    // returns false.
    return true;
}

std::size_t TableReader::SourceOffset(const Field& field, std::size_t index) const
{
    // An unquoted field's text is a verbatim slice of the input.
    if (!field.quoted) {
        return field.offset + index;
    }
    // Walks the raw input from after the opening quote, counting units of the field's text. A
    // doubled quote yields one unit, placed at its first quote. For "a""b" at offset 0, index 2
    // (the b) maps to 4.
    std::size_t at = field.offset + 1;
    bool inQuotes = true;
    for (std::size_t produced = 0; at < text_.size(); ++at) {
        if (inQuotes && text_[at] == u'"') {
            if (at + 1 < text_.size() && text_[at + 1] == u'"') {
                if (produced++ == index) {
                    return at;
                }
                ++at;
            } else {
                inQuotes = false;
            }
            continue;
        }
        if (produced++ == index) {
            return at;
        }
    }
    return at;
}

char16_t CsvSeparator(std::u16string_view text, std::size_t start)
{
    // Leading blank lines are skipped, as Next does, so the first record is the one examined.
    std::size_t i = start;
    while (i < text.size() && isLineEnd(text[i])) {
        ++i;
    }
    bool inQuotes = false;
    bool comma = false;
    bool semicolon = false;
    // The scan covers only the first record. A line break inside quotes does not end it, and each
    // quote flips the state, so a doubled quote flips twice and leaves it unchanged.
    for (; i < text.size() && (inQuotes || !isLineEnd(text[i])); ++i) {
        if (text[i] == u'"') {
            inQuotes = !inQuotes;
        } else if (!inQuotes) {
            comma = comma || text[i] == u',';
            semicolon = semicolon || text[i] == u';';
        }
    }
    // "a;b" gives ';'. "a;b,c" gives ','. "\"x,y\";z" gives ';' because the comma is inside
    // quotes.
    return semicolon && !comma ? u';' : u',';
}

} // namespace vuvmake
