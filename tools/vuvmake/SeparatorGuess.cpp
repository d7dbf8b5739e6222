// SPDX-License-Identifier: MIT
#include "SeparatorGuess.h"

#include "common/TerminalText.h"

#include <algorithm>
#include <array>
#include <map>

namespace vuvmake {
namespace {

// Records that the separator splits into the commonest number of fields of two or more.
std::size_t recordsSplitAlike(std::u16string_view text, std::size_t start, Quotes quotes,
                              char16_t separator)
{
    TableReader reader(text, separator, start, quotes);
    Record record;
    // Maps a field count to how many records split into that many fields.
    std::map<std::size_t, std::size_t> counts; // fields, records
    while (reader.Next(record)) {
        const bool blank = std::all_of(record.fields.begin(), record.fields.end(),
                                       [](const Field& field) { return field.Blank(); });
        // A quote that does not close before this separator says it is not the one meant.
        const bool loose = std::any_of(record.fields.begin(), record.fields.end(),
                                       [](const Field& field) { return field.looseQuote; });
        // Blank records, records with a loose quote, and records with a single field do not count
        // for any separator.
        if (!blank && !loose && record.fields.size() >= 2) {
            ++counts[record.fields.size()];
        }
    }
    // Returns the size of the largest group. For 10 records of 2 fields and 3 of 3 fields, the
    // result is 10.
    std::size_t best = 0;
    for (const auto& [fields, records] : counts) {
        best = std::max(best, records);
    }
    return best;
}

} // namespace

SeparatorGuess GuessSeparator(std::u16string_view text, std::size_t start, Quotes quotes,
                              FormatHint hint, bool html)
{
    // Only a strictly larger count replaces the choice, so this order decides ties. With the CSV
    // hint ';' wins a tie with ','.
    const std::array<char16_t, 4> order = hint == FormatHint::Csv
                                              ? std::array<char16_t, 4>{u';', u',', u'\t', u'|'}
                                              : std::array<char16_t, 4>{u'\t', u';', u',', u'|'};
    SeparatorGuess guess;
    // Kept when no separator splits any record into two or more fields.
    guess.separator = hint == FormatHint::Csv ? u',' : u'\t';
    std::size_t best = 0;
    for (const char16_t separator : order) {
        // In HTML text ';' ends character references such as "&amp;", so it is never tried there.
        if (html && separator == u';') {
            continue;
        }
        const std::size_t records = recordsSplitAlike(text, start, quotes, separator);
        // For example, tab 0, ';' 12, ',' 12, '|' 0 chooses ';' with alsoFits ','. A later, larger
        // count clears alsoFits again.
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
        // Any other separator is shown quoted, by QuoteForMessage.
        return tools::QuoteForMessage(std::u16string_view(&separator, 1));
    }
}

} // namespace vuvmake
