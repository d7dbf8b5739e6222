// SPDX-License-Identifier: MIT
#pragma once

#include "CardRow.h"

#include <QString>

namespace maker {

// A row after an edit: what the reading said of its record goes, a short record's error goes
// once both sides hold text, and the side rules vuvmake reads every card by say what they find
// of the sides as they now stand.
void CheckEditedRow(CardRow& row);

// Finds again the side rules' findings of a row whose sides were swapped, if it has any.
void CheckSwappedRow(CardRow& row);

// "первая сторона «кот» уже была в строке 3", as vuvmake says it of a list's line.
QString RepeatText(int side, const QString& shown, int earlierRow);

} // namespace maker
