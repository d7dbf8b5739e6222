// SPDX-License-Identifier: MIT
#include "TableReader.h"

#include "reading/formats/ReadControl.h"

#include <algorithm>

namespace reading {
namespace {

bool isLineEnd(char16_t c)
{
    return c == u'\n' || c == u'\r';
}

} // namespace

std::u16string Field::Text() const
{
    std::u16string text;
    TextInto(text);
    return text;
}

void Field::TextInto(std::u16string& out) const
{
    if (!quoted) {
        out.assign(raw);
        return;
    }
    out.clear();
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        out.push_back(raw[i]);
        if (raw[i] == u'"') {
            ++i; // the second of a pair: a quoted field's quotes all come doubled
        }
    }
}

bool Field::Blank() const
{
    return !quoted && raw.find_first_not_of(u" \t") == std::u16string_view::npos;
}

TableReader::TableReader(std::u16string_view text, char16_t separator, std::size_t start,
                         Quotes quotes)
    : text_(text), separator_(separator), pos_(start), quotes_(quotes)
{}

void TableReader::skipLineEnd()
{
    if (pos_ < text_.size() && text_[pos_] == u'\r') {
        ++pos_;
        if (pos_ < text_.size() && text_[pos_] == u'\n') {
            ++pos_;
        }
    } else if (pos_ < text_.size() && text_[pos_] == u'\n') {
        ++pos_;
    }
}

bool TableReader::Next(Record& record)
{
    CheckCancelled();
    while (pos_ < text_.size() && isLineEnd(text_[pos_])) {
        skipLineEnd(); // blank lines hold no record
    }
    ReportRead(pos_, text_.size());
    if (pos_ >= text_.size()) {
        return false;
    }
    record.offset = pos_;
    record.fields.clear();
    // Room for a few fields at once rather than one by one: the separator guess reads the
    // records once for each separator it tries, each time into a record of its own.
    record.fields.reserve(4);
    for (;;) {
        Field& field = record.fields.emplace_back();
        field.offset = pos_;
        const bool opensQuote = pos_ < text_.size() && text_[pos_] == u'"';
        if (!opensQuote || quotes_ == Quotes::None || !readQuoted(field)) {
            field.looseQuote = opensQuote && quotes_ != Quotes::None;
            readPlain(field);
        }
        if (pos_ < text_.size() && text_[pos_] == separator_) {
            ++pos_;
            continue;
        }
        record.end = pos_;
        skipLineEnd();
        return true;
    }
}

void TableReader::readPlain(Field& field)
{
    // One search rather than a test a unit: plain fields are most of the text.
    const char16_t stops[] = {separator_, u'\n', u'\r'};
    const std::size_t start = pos_;
    pos_ = std::min(text_.find_first_of(std::u16string_view(stops, 3), pos_), text_.size());
    field.raw = text_.substr(start, pos_ - start);
}

bool TableReader::readQuoted(Field& field)
{
    // The closing quote ends the first run of quotes of odd length: the others are pairs.
    // A later field's opening quote inside a run passed here starts an odd remainder and
    // closes at once, so no stretch of text is searched twice.
    std::size_t at = pos_ + 1;
    for (;;) {
        const std::size_t quote = text_.find(u'"', at);
        if (quote == std::u16string_view::npos) {
            return false;
        }
        std::size_t run = quote;
        while (run < text_.size() && text_[run] == u'"') {
            ++run;
        }
        if ((run - quote) % 2 == 0) {
            at = run;
            continue;
        }
        const std::size_t close = run - 1;
        const std::size_t after = close + 1;
        if (after < text_.size() && text_[after] != separator_ && !isLineEnd(text_[after])) {
            return false;
        }
        field.quoted = true;
        field.raw = text_.substr(pos_ + 1, close - pos_ - 1);
        pos_ = after;
        return true;
    }
}

std::size_t TableReader::SourceOffset(const Field& field, std::size_t index)
{
    if (!field.quoted) {
        return field.offset + index;
    }
    std::size_t produced = 0;
    for (std::size_t i = 0; i < field.raw.size(); ++i, ++produced) {
        if (produced == index) {
            return field.offset + 1 + i;
        }
        if (field.raw[i] == u'"') {
            ++i;
        }
    }
    return field.offset + 1 + field.raw.size();
}

} // namespace reading
