// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <vector>

namespace maker {

// What vuvmake or the card reader said about the input, as it would print it, or what the side
// rules say of a row as it stands.
struct ListNote {
    // What a note is about decides when it goes.
    enum class About : quint8 {
        Record, // what the reading said of the record: goes when the row is edited
        Sides,  // the side rules' finding on the row as it stands: found again on each edit
        Broken, // a record too short to make a card: stays until both sides hold text
    };
    QString text;
    bool error = false;
    About about = About::Record;
    qint8 side = -1; // the side a Sides note is about, 0 or 1
};

// One card as it will be written: its sides in the card file's form ("&&" for a shown '&').
struct CardRow {
    QString first;
    QString second;
    std::vector<ListNote> notes; // about the record this card came from
    quint64 id = 0;              // stays with the row through moves, so a note can find it
};

// Everything an input gives the table: its cards, and what belongs to no card.
struct ListContents {
    std::vector<CardRow> rows;
    std::vector<ListNote> looseNotes;
};

} // namespace maker
