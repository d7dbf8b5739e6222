// SPDX-License-Identifier: MIT
#include "Headings.h"

#include "Spaces.h"
#include "findings/TerminalText.h"

#include <algorithm>
#include <array>
#include <string>

namespace reading {
namespace {

// Lower case for ASCII and the Russian alphabet, which is all the names below use.
std::u16string lowered(std::u16string_view text)
{
    // Text is trimmed before folding. Adding 0x20 maps A–Z and А–Я to lower case; Ё lies outside
    // that range and is mapped on its own.
    std::u16string lower(TrimSpaces(text));
    for (char16_t& c : lower) {
        if ((c >= u'A' && c <= u'Z') || (c >= u'А' && c <= u'Я')) {
            c = static_cast<char16_t>(c + 0x20);
        } else if (c == u'Ё') {
            c = u'ё';
        }
    }
    return lower;
}

template <std::size_t N>
bool isOneOf(std::u16string_view field, const std::array<std::u16string_view, N>& names)
{
    // A heading is a word or two: a long side is never compared letter by letter.
    if (field.size() > 32) {
        return false;
    }
    const std::u16string lower = lowered(field);
    // Only the whole lowered field matches, so "Word:" or "word 1" is no heading.
    return std::find(names.begin(), names.end(), lower) != names.end();
}

constexpr std::array<std::u16string_view, 2> kTitleLabels = {u"заголовок:", u"title:"};
constexpr std::array<std::u16string_view, 2> kAuthorLabels = {u"автор:", u"author:"};

constexpr std::array<std::u16string_view, 50> kHeadings = {
    u"слово",     u"слова",        u"перевод",    u"word",        u"words",     u"translation",
    u"front",     u"back",         u"вопрос",     u"ответ",       u"question",  u"answer",
    u"term",      u"definition",   u"русский",    u"английский",  u"немецкий",  u"французский",
    u"испанский", u"итальянский",  u"украинский", u"белорусский", u"польский",  u"чешский",
    u"латинский", u"греческий",    u"китайский",  u"японский",    u"корейский", u"турецкий",
    u"russian",   u"english",      u"german",     u"french",      u"spanish",   u"italian",
    u"ukrainian", u"polish",       u"czech",      u"latin",       u"greek",     u"chinese",
    u"japanese",  u"korean",       u"turkish",    u"deutsch",     u"français",  u"español",
    u"italiano",  u"русский язык",
};

} // namespace

bool IsTitleLabel(std::u16string_view field, int which)
{
    // which 0 checks the title labels and any other value the author labels; each label includes
    // its colon.
    return which == 0 ? isOneOf(field, kTitleLabels) : isOneOf(field, kAuthorLabels);
}

bool IsColumnHeading(std::u16string_view field)
{
    return isOneOf(field, kHeadings);
}

LeadingRows::LeadingRows(std::optional<bool> header, int first, int second, bool titles)
    : header_(header), first_(static_cast<std::size_t>(first)),
      second_(static_cast<std::size_t>(second)), titles_(titles)
{}

bool LeadingRows::Skip(const Record& record, std::optional<std::string>& warning)
{
    // seen_ counts every record given, so index is the record's place among the non-blank ones.
    const int index = seen_++;
    // A title label counts only as the first record and an author label only as the second, each
    // right after the title lines before it, in a record of one or two fields.
    if (titles_ && index < 2 && index == titleLines_ && !record.fields.empty() &&
        record.fields.size() <= 2 && IsTitleLabel(record.fields[0].raw, index)) {
        ++titleLines_;
        return true;
    }
    // Only the record right after the title lines can be a heading row. With titles on,
    // "Title:⇥X", "Author:⇥Y", "Word⇥Translation" are all skipped, the last with a warning.
    // Without an author line, record 1 is the candidate.
    if (index != titleLines_) {
        return false;
    }
    if (header_) {
        // A set header skips or keeps this one record as told, with no warning.
        return *header_;
    }
    // first_ and second_ are 1-based, so a row too short to hold both side columns is a card.
    if (record.fields.size() < std::max(first_, second_)) {
        return false;
    }
    const std::u16string_view firstName = record.fields[first_ - 1].raw;
    const std::u16string_view secondName = record.fields[second_ - 1].raw;
    if (!IsColumnHeading(firstName) || !IsColumnHeading(secondName)) {
        return false;
    }
    warning = "первая строка — заголовки столбцов " + findings::QuoteForMessage(firstName) + " и " +
              findings::QuoteForMessage(secondName) + ", а не карточка: она пропущена";
    return true;
}

} // namespace reading
