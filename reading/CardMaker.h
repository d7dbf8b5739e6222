// SPDX-License-Identifier: MIT
#pragma once

#include "CardList.h"
#include "InputText.h"
#include "SeparatorGuess.h"
#include "TableReader.h"
#include "findings/Diagnostic.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace reading {

struct MakeOptions {
    FormatHint hint = FormatHint::None;
    std::optional<char16_t> separator; // before a #separator: line and the guess
    bool typedSeparator = false;       // the separator stands with its spaces (Separator::typed)
    Quotes quotes = Quotes::Lenient;
    std::optional<InputEncoding> encoding;
    std::optional<bool> html;                   // before a #html: line
    std::optional<std::pair<int, int>> columns; // 1-based, counting every column
    std::optional<char16_t> replaceLt;          // the stand-in for '<'
    bool stored = false;        // sides are in the trainer's stored form already: '&' stays single
    std::optional<bool> header; // the first row is column headings; unset, its cells decide
    bool keepFailed = false;    // keep the records that make no card, for a program showing each
};

// How a list was read in the end, where the options may have left it to the file: for a program
// that shows the settings as they were used. A text's separator is known once its bytes decoded.
struct ReadChoices {
    std::optional<char16_t> separator;     // a text's; none for another program's file
    bool typedSeparator = false;           // it stood with its spaces (Separator::typed)
    std::optional<InputEncoding> encoding; // a text's; none for another program's file
    bool html = false;
    std::pair<int, int> columns{1, 2}; // the fields the sides came from, 1-based
};

// A record that made no card, with what it holds, so that a program showing every record can
// show it where it stood.
struct FailedRecord {
    std::size_t beforeCard = 0;  // the cards made before it
    std::size_t line = 0;        // where it starts in a text; 0 in another program's file
    std::size_t recordPlace = 0; // there, where it starts, as MadeCards::cardPlaces say it
    // Its sides in the window's form, as far as it has them; a record without the sides'
    // columns is whole in the first.
    std::u16string first;
    std::u16string second;
    std::string reason;        // UTF-8, as its finding says it
    bool tooFewFields = false; // too short for the sides, rather than a side not writable
};

struct MadeCards {
    CardList cards;
    ReadChoices read;
    std::vector<std::size_t> cardLines;      // the input line each card's first side starts on
    std::vector<findings::Finding> findings; // in input order
    bool failed = false;                     // an error was found: nothing may be written
    std::vector<FailedRecord> failedRecords; // in input order, when asked for
    // In another program's file, with the failed records: where each card's record starts and
    // where each finding stands, as numbers that sort in reading order, so that a program
    // showing every record finds each finding's.
    std::vector<std::size_t> cardPlaces;
    std::vector<std::size_t> findingPlaces;
};

// Reads a word list's bytes into cards whose sides the window shows as given (or, stored,
// as they are written). The bytes are taken so that they can be let go once decoded.
MadeCards MakeCards(std::string bytes, const MakeOptions& options);

class RecordSource;

// The same from another program's records: every rule after the reading is the text's. May throw
// PeerFileError from the source.
MadeCards MakeCards(RecordSource& source, const MakeOptions& options);

} // namespace reading
