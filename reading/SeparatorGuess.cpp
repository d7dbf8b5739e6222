// SPDX-License-Identifier: MIT
#include "SeparatorGuess.h"

#include "deck/TextPosition.h"
#include "findings/TerminalText.h"

#include <algorithm>
#include <array>
#include <map>

namespace reading {
namespace {

// Lines by the number of fields of their records: a table for the few fields lists have, with
// no node to allocate for each, and a map for any more.
class LinesByFields {
public:
    void Add(std::size_t fields, std::size_t lines)
    {
        if (fields < few_.size()) {
            few_[fields] += lines;
        } else {
            more_[fields] += lines;
        }
    }

    std::size_t Most() const
    {
        std::size_t best = *std::max_element(few_.begin(), few_.end());
        for (const auto& [fields, lines] : more_) {
            best = std::max(best, lines);
        }
        return best;
    }

private:
    std::array<std::size_t, 32> few_{};
    std::map<std::size_t, std::size_t> more_;
};

// The lines of the records that the separator splits into the commonest number of fields of
// two or more. Lines, not records: a separator that is not the one meant cuts a quoted field
// with line breaks into several records, each of them short. The record is the caller's, so
// that its fields' room serves every separator tried.
std::size_t linesSplitAlike(std::u16string_view text, std::size_t start, Quotes quotes,
                            char16_t separator, Record& record)
{
    TableReader reader(text, separator, start, quotes);
    LinesByFields counts;
    while (reader.Next(record)) {
        const bool blank = std::all_of(record.fields.begin(), record.fields.end(),
                                       [](const Field& field) { return field.Blank(); });
        // A quote that does not close before this separator says it is not the one meant.
        const bool loose = std::any_of(record.fields.begin(), record.fields.end(),
                                       [](const Field& field) { return field.looseQuote; });
        if (!blank && !loose && record.fields.size() >= 2) {
            const std::u16string_view span = text.substr(record.offset, record.end - record.offset);
            std::size_t lines = 1;
            for (std::size_t i = 0; i < span.size(); ++i) {
                lines += deck::detail::endsLine(span, i) ? 1 : 0;
            }
            counts.Add(record.fields.size(), lines);
        }
    }
    return counts.Most();
}

} // namespace

SeparatorGuess GuessSeparator(std::u16string_view text, std::size_t start, Quotes quotes,
                              FormatHint hint, bool html)
{
    const std::array<char16_t, 4> order = hint == FormatHint::Csv
                                              ? std::array<char16_t, 4>{u';', u',', u'\t', u'|'}
                                              : std::array<char16_t, 4>{u'\t', u';', u',', u'|'};
    SeparatorGuess guess;
    guess.separator = hint == FormatHint::Csv ? u',' : u'\t';
    std::size_t best = 0;
    Record record;
    for (const char16_t separator : order) {
        // A separator that is not in the text splits nothing: no need to read it all.
        if ((html && separator == u';') ||
            text.find(separator, start) == std::u16string_view::npos) {
            continue;
        }
        const std::size_t records = linesSplitAlike(text, start, quotes, separator, record);
        if (records > best) {
            best = records;
            guess.separator = separator;
            guess.alsoFits.reset();
        } else if (records == best && best > 0 && !guess.alsoFits) {
            guess.alsoFits = separator;
        }
    }
    return guess;
}

std::string SeparatorName(char16_t separator)
{
    switch (separator) {
    case u'\t':
        return "табуляция";
    case u';':
        return "точка с запятой";
    case u',':
        return "запятая";
    case u'|':
        return "вертикальная черта";
    case u' ':
        return "пробел";
    default:
        return findings::QuoteForMessage(std::u16string_view(&separator, 1));
    }
}

} // namespace reading
