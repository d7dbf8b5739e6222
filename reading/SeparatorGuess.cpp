// SPDX-License-Identifier: MIT
#include "SeparatorGuess.h"

#include "deck/TextPosition.h"
#include "findings/TerminalText.h"

#include <algorithm>
#include <array>
#include <map>
#include <vector>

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

// The separator a quoted field stands beside, voted by every quoted field whose quotes have the
// same candidate (or the line's start or end) on both sides; none when no field shows one.
template <typename Guessed>
std::optional<char16_t> besideQuotes(std::u16string_view text, std::size_t start,
                                     const std::array<char16_t, 4>& candidates, Guessed guessed)
{
    const auto candidate = [&](char16_t c) {
        return std::find(candidates.begin(), candidates.end(), c) != candidates.end() && guessed(c);
    };
    const auto lineEnd = [](char16_t c) {
        return c == u'\n' || c == u'\r';
    };
    std::array<std::size_t, 4> votes{};
    for (std::size_t open = text.find(u'"', start); open != std::u16string_view::npos;) {
        const char16_t before = open > start ? text[open - 1] : u'\n';
        // The closing quote ends the first run of quotes of odd length: the others are pairs.
        std::size_t close = std::u16string_view::npos;
        for (std::size_t at = open + 1;;) {
            const std::size_t quote = text.find(u'"', at);
            if (quote == std::u16string_view::npos) {
                break;
            }
            std::size_t run = quote;
            while (run < text.size() && text[run] == u'"') {
                ++run;
            }
            if ((run - quote) % 2 == 1) {
                close = run - 1;
                break;
            }
            at = run;
        }
        if (close == std::u16string_view::npos) {
            break;
        }
        const char16_t after = close + 1 < text.size() ? text[close + 1] : u'\n';
        const bool opens = lineEnd(before) || candidate(before);
        const bool closes = lineEnd(after) || candidate(after);
        if (opens && closes && (lineEnd(before) || lineEnd(after) || before == after)) {
            const char16_t shown = lineEnd(before) ? after : before;
            if (!lineEnd(shown)) {
                ++votes[static_cast<std::size_t>(
                    std::find(candidates.begin(), candidates.end(), shown) - candidates.begin())];
            }
        }
        open = text.find(u'"', close + 1);
    }
    const auto most = std::max_element(votes.begin(), votes.end());
    if (*most == 0) {
        return std::nullopt;
    }
    return candidates[static_cast<std::size_t>(most - votes.begin())];
}

// Every record holds a tab: a tab is never typed inside a cell, so nothing else splits them.
bool tabOnEveryRecord(std::u16string_view text, std::size_t start, Quotes quotes, Record& record)
{
    TableReader reader(text, u'\t', start, quotes);
    bool any = false;
    while (reader.Next(record)) {
        const bool blank = std::all_of(record.fields.begin(), record.fields.end(),
                                       [](const Field& field) { return field.Blank(); });
        if (blank) {
            continue;
        }
        if (record.fields.size() < 2) {
            return false;
        }
        any = true;
    }
    return any;
}

// A character followed by a space wherever it stands is the punctuation of a text ("кот,
// кошка"): no spreadsheet writes a space after its separator.
bool beforeSpaceEverywhere(std::u16string_view text, std::size_t start, char16_t c)
{
    for (std::size_t at = text.find(c, start); at != std::u16string_view::npos;
         at = text.find(c, at + 1)) {
        if (at + 1 >= text.size() || text[at + 1] != u' ') {
            return false;
        }
    }
    return true;
}

// The lines that hold the typed separator: each of them splits into two fields at its first.
std::size_t linesHolding(std::u16string_view text, std::size_t start, char16_t typed)
{
    std::size_t lines = 0;
    for (std::size_t at = FindTypedSeparator(text, start, typed);
         at != std::u16string_view::npos;) {
        ++lines;
        const std::size_t end = text.find_first_of(u"\r\n", at);
        if (end == std::u16string_view::npos) {
            break;
        }
        at = FindTypedSeparator(text, end, typed);
    }
    return lines;
}

} // namespace

bool IsDash(char16_t c)
{
    return c == u'-' || c == u'–' || c == u'—';
}

std::size_t FindTypedSeparator(std::u16string_view text, std::size_t from, char16_t character)
{
    if (!IsDash(character)) {
        return text.find(TypedSeparatorText(character), from);
    }
    for (std::size_t at = text.find_first_of(u"-–—", from + (from < text.size() ? 1 : 0));
         at != std::u16string_view::npos; at = text.find_first_of(u"-–—", at + 1)) {
        if (at >= from + 1 && text[at - 1] == u' ' && at + 1 < text.size() &&
            text[at + 1] == u' ') {
            return at - 1;
        }
    }
    return std::u16string_view::npos;
}

std::u16string TypedSeparatorText(char16_t character)
{
    if (character == u':') {
        return u": ";
    }
    return std::u16string{u' ', character, u' '};
}

SeparatorGuess GuessSeparator(std::u16string_view text, std::size_t start, Quotes quotes,
                              FormatHint hint, bool html)
{
    const std::array<char16_t, 4> order = hint == FormatHint::Csv
                                              ? std::array<char16_t, 4>{u';', u',', u'\t', u'|'}
                                              : std::array<char16_t, 4>{u'\t', u';', u',', u'|'};
    const auto guessed = [&](char16_t c) {
        return !(html && c == u';');
    };
    SeparatorGuess guess;
    guess.separator.character = hint == FormatHint::Csv ? u',' : u'\t';
    if (quotes != Quotes::None) {
        if (const auto beside = besideQuotes(text, start, order, guessed)) {
            guess.separator.character = *beside;
            return guess;
        }
    }
    Record record;
    if (text.find(u'\t', start) != std::u16string_view::npos &&
        tabOnEveryRecord(text, start, quotes, record)) {
        guess.separator.character = u'\t';
        return guess;
    }
    struct Candidate {
        Separator separator;
        std::size_t lines = 0;
        bool punctuation = false;
    };
    std::vector<Candidate> fits;
    std::size_t best = 0;
    const auto consider = [&](Candidate candidate) {
        if (candidate.lines == 0 || candidate.lines < best) {
            return;
        }
        if (candidate.lines > best) {
            best = candidate.lines;
            fits.clear();
        }
        fits.push_back(candidate);
    };
    for (const char16_t c : order) {
        // A separator that is not in the text splits nothing: no need to read it all.
        if (guessed(c) && text.find(c, start) != std::u16string_view::npos) {
            consider({{c, false},
                      linesSplitAlike(text, start, quotes, c, record),
                      c != u'\t' && beforeSpaceEverywhere(text, start, c)});
        }
    }
    // The dashes are one separator, named after the first that stands in the text.
    if (const std::size_t dash = FindTypedSeparator(text, start, u'-');
        dash != std::u16string_view::npos) {
        consider({{text[dash + 1], true}, linesHolding(text, start, u'-')});
    }
    for (const char16_t c : kTypedSeparators) {
        if (!IsDash(c)) {
            consider({{c, true}, linesHolding(text, start, c)});
        }
    }
    // The punctuation of a side is a separator only when nothing else fits.
    if (std::any_of(fits.begin(), fits.end(), [](const Candidate& c) { return !c.punctuation; })) {
        std::erase_if(fits, [](const Candidate& c) { return c.punctuation; });
    }
    if (!fits.empty()) {
        guess.separator = fits[0].separator;
    }
    if (fits.size() > 1) {
        guess.alsoFits = fits[1].separator;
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

std::string SeparatorName(Separator separator)
{
    if (separator.typed) {
        return findings::QuoteForMessage(TypedSeparatorText(separator.character));
    }
    return SeparatorName(separator.character);
}

} // namespace reading
