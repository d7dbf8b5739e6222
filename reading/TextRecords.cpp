// SPDX-License-Identifier: MIT
#include "TextRecords.h"

#include "Spaces.h"

#include <algorithm>
#include <optional>

namespace reading {
namespace {

bool isLineEnd(char16_t c)
{
    // CR and LF each end a line, so a CR LF pair leaves an empty line between them; every reader
    // here passes over that as a blank line.
    return c == u'\n' || c == u'\r';
}

bool isSpace(char16_t c)
{
    // Only space and tab count here. That is the gap a list number needs after its '.' or ')', and
    // the leading space that keeps a ';' piece from being a card.
    return c == u' ' || c == u'\t';
}

// A field viewing a piece of the text.
Field viewing(std::u16string_view piece, std::u16string_view text)
{
    Field field;
    field.raw = piece;
    // The offset is the piece's distance from the text's start, so piece must view text itself.
    field.offset = static_cast<std::size_t>(piece.data() - text.data());
    return field;
}

// The length of the list number "N." or "N)" and the spaces after it at the line's start, or 0;
// with number, only that number.
std::size_t numberLength(std::u16string_view line, std::optional<std::size_t> number = {})
{
    // Leading spaces (not tabs) may come before the number, and they count in the length.
    std::size_t at = 0;
    while (at < line.size() && line[at] == u' ') {
        ++at;
    }
    const std::size_t digits = at;
    std::size_t value = 0;
    // At most nine digits are read, so value cannot overflow. A tenth digit leaves at on a digit,
    // which is neither '.' nor ')', so the line has no number.
    while (at < line.size() && line[at] >= u'0' && line[at] <= u'9' && at - digits < 9) {
        value = value * 10 + static_cast<std::size_t>(line[at] - u'0');
        ++at;
    }
    // Example: "12) cat" reads 12, then ')' at 2 and a space at 3, giving length 4. Both "12.cat"
    // and a bare "12." at the line's end give 0.
    if (at == digits || (number && value != *number) || at + 1 >= line.size() ||
        (line[at] != u'.' && line[at] != u')') || !isSpace(line[at + 1])) {
        return 0;
    }
    ++at;
    // The whole run of spaces and tabs after the mark belongs to the number, so the first side
    // starts at its first word.
    while (at < line.size() && isSpace(line[at])) {
        ++at;
    }
    return at;
}

} // namespace

bool LinesNumbered(std::u16string_view text, std::size_t start)
{
    std::size_t number = 0;
    for (std::size_t pos = start; pos < text.size();) {
        std::size_t end = text.find_first_of(u"\r\n", pos);
        if (end == std::u16string_view::npos) {
            end = text.size();
        }
        const std::u16string_view line = text.substr(pos, end - pos);
        // Through the && short-circuit, number grows only on a non-blank line, so blank lines
        // neither fail the check nor take a place in the count. The lines "1. a", "", "2. b" pass.
        if (!TrimSpaces(line).empty() && numberLength(line, ++number) == 0) {
            return false;
        }
        // Steps past the CR or LF; after a CR LF the next line is empty and is taken as blank.
        pos = end + 1;
    }
    // A text with no lines, or only blank ones, is not numbered.
    return number > 0;
}

// Cards on a line are tried only for a separator that is neither typed nor ';' itself, and only
// when a ';' appears somewhere after start.
TextRecords::TextRecords(std::u16string_view text, Separator separator, std::size_t start,
                         Quotes quotes, TypedHabits habits)
    : text_(text), separator_(separator),
      typed_(separator.typed ? TypedSeparatorText(separator.character) : std::u16string()),
      table_(text, separator.character, start, quotes), pos_(start),
      numbered_(habits.listNumbers && LinesNumbered(text, start)),
      cardsOnALine_(habits.cardsOnALine && !separator.typed && separator.character != u';' &&
                    text.find(u';', start) != std::u16string_view::npos)
{
    // Only where every record of more than two fields is such a line: in a table of three
    // columns, a ';' between the words of a cell splits nothing.
    if (cardsOnALine_) {
        // A reader of its own, so table_ still begins at start; the whole text is read once here,
        // before any record is given.
        TableReader all(text, separator.character, start, quotes);
        Record record;
        while (cardsOnALine_ && all.Next(record)) {
            // One record of more than two fields that does not split turns the habit off for the
            // whole text, and the loop stops there.
            cardsOnALine_ = record.fields.size() <= 2 || splitCards(record);
        }
        // splitCards fills pieces_ while it checks, and those cards belong to the last record read
        // here, so they must not be given out.
        pieces_.clear();
    }
}

bool TextRecords::Next(Record& record)
{
    // The cards of a split line are given first, one per call, before the next line is read.
    if (!pieces_.empty()) {
        record = std::move(pieces_.back());
        pieces_.pop_back();
        return true;
    }
    if (separator_.typed ? !nextTyped(record) : !table_.Next(record)) {
        return false;
    }
    // The number goes before the split, so the ';' pieces are cut from the first field's shortened
    // start.
    if (numbered_) {
        dropNumber(record);
    }
    // The first card is given now; the rest wait in pieces_.
    if (cardsOnALine_ && record.fields.size() > 2 && splitCards(record)) {
        record = std::move(pieces_.back());
        pieces_.pop_back();
    }
    return true;
}

bool TextRecords::nextTyped(Record& record)
{
    // Line ends are skipped here, so blank lines and the LF of a CR LF make no record.
    while (pos_ < text_.size() && isLineEnd(text_[pos_])) {
        ++pos_;
    }
    if (pos_ >= text_.size()) {
        return false;
    }
    // npos is the largest size_t, so min turns a missing line end into the text's end.
    const std::size_t end = std::min(text_.find_first_of(u"\r\n", pos_), text_.size());
    const std::u16string_view line = text_.substr(pos_, end - pos_);
    record.offset = pos_;
    record.end = end;
    record.fields.clear();
    // Only the first typed separator splits the line; a later one stays in the second side.
    const std::size_t at = FindTypedSeparator(line, 0, separator_.character);
    if (at == std::u16string_view::npos) {
        record.fields.push_back(viewing(line, text_));
    } else {
        record.fields.push_back(viewing(TrimSpaces(line.substr(0, at)), text_));
        record.fields.push_back(viewing(TrimSpaces(line.substr(at + typed_.size())), text_));
    }
    // pos_ is left on the line end, which the next call skips.
    pos_ = end;
    return true;
}

void TextRecords::dropNumber(Record& record)
{
    Field& first = record.fields.front();
    if (first.quoted || first.offset != record.offset) {
        return; // a typed line's first side starts after the spaces its number stands behind
    }
    const std::u16string_view line = text_.substr(record.offset, record.end - record.offset);
    // Clipped to the field: with a tab separator, "1.⇥cat⇥кот" gives numberLength 3 (the "1." and
    // the tab), but the first field is only 2 units.
    const std::size_t length = std::min(numberLength(line), first.raw.size());
    if (length == 0) {
        return;
    }
    if (length == first.raw.size()) {
        // "1.⇥cat⇥кот": the number was a field of its own. Of only two, "1.⇥один", it is the
        // first side.
        if (record.fields.size() > 2) {
            record.fields.erase(record.fields.begin());
        }
        return;
    }
    // In a single field "1. cat", this leaves "cat" and moves the offset by 3, so places still
    // point into the text.
    first.raw.remove_prefix(length);
    first.offset += length;
}

bool TextRecords::splitCards(const Record& record)
{
    // Quotes may hide a ';' or a separator, so a record with any quoted or loose field is never
    // split.
    if (std::any_of(record.fields.begin(), record.fields.end(),
                    [](const Field& field) { return field.quoted || field.looseQuote; })) {
        return false;
    }
    const std::size_t from = record.fields.front().offset;
    // The line from the first field on, which after dropNumber leaves the list number out.
    const std::u16string_view line = text_.substr(from, record.end - from);
    std::vector<Record> cards;
    for (std::size_t start = 0;;) {
        // Example: "a⇥б;c⇥д" gives pieces "a⇥б" at 0 to 3 and "c⇥д" at 4 to 7. A trailing ';'
        // leaves an empty last piece, which refuses the split.
        const std::size_t end = std::min(line.find(u';', start), line.size());
        const std::u16string_view piece = line.substr(start, end - start);
        const std::size_t split = piece.find(separator_.character);
        // Each piece must be exactly one pair: not empty, no space right after the ';', one
        // separator, and text on both sides of it.
        if (piece.empty() || isSpace(piece.front()) || split == std::u16string_view::npos ||
            piece.find(separator_.character, split + 1) != std::u16string_view::npos ||
            TrimSpaces(piece.substr(0, split)).empty() ||
            TrimSpaces(piece.substr(split + 1)).empty()) {
            return false;
        }
        Record& card = cards.emplace_back();
        card.offset = from + start;
        card.end = from + end;
        card.fields.push_back(viewing(piece.substr(0, split), text_));
        card.fields.push_back(viewing(piece.substr(split + 1), text_));
        if (end == line.size()) {
            break;
        }
        start = end + 1;
    }
    // A line without ';' is a single piece and stays the record it was.
    if (cards.size() < 2) {
        return false;
    }
    // Stored in reverse, so pop_back hands the cards out in line order.
    pieces_.assign(cards.rbegin(), cards.rend());
    return true;
}

} // namespace reading
