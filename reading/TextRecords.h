// SPDX-License-Identifier: MIT
#pragma once

#include "SeparatorGuess.h"
#include "TableReader.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace reading {

// What of a person's typing a text's records are read for, beyond its table.
struct TypedHabits {
    // A list number ("1.", "2)") that every line starts with, in order, is no part of the first
    // side.
    bool listNumbers = true;
    // A record that is several cards put on one line with ';' between them ("a⇥б;c⇥д": every
    // piece one pair, no space after the ';') is read as those cards, if every record of more
    // than two fields in the text is.
    bool cardsOnALine = true;
};

// The records of a text list as a person wrote them: the table reader's, or for a typed
// separator each line split at its first one, sides without the spaces around it; with the
// habits asked for.
class TextRecords {
public:
    TextRecords(std::u16string_view text, Separator separator, std::size_t start, Quotes quotes,
                TypedHabits habits);

    // The next record, or false at the end. The fields view the text given.
    bool Next(Record& record);

private:
    bool nextTyped(Record& record);
    void dropNumber(Record& record);
    // Splits the record into pieces_ when it is cards on one line.
    bool splitCards(const Record& record);

    std::u16string_view text_;
    Separator separator_;
    std::u16string typed_; // the typed separator's text with its spaces
    TableReader table_;
    std::size_t pos_;
    bool numbered_;
    bool cardsOnALine_;
    std::vector<Record> pieces_; // the cards of one line not given yet, last first
};

// Whether every line from start, blank ones aside, begins with its number in order: "1.",
// "2)"..., each followed by a space or a tab.
bool LinesNumbered(std::u16string_view text, std::size_t start);

} // namespace reading
