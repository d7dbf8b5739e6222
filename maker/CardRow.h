// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <vector>

namespace maker {

// What vuvmake or the card reader said about the input, as it would print it.
struct ListNote {
    QString text;
    bool error = false;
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
