// SPDX-License-Identifier: MIT
#pragma once

#include "CardRow.h"
#include "reading/CardMaker.h"

namespace maker {

// The table's rows of a list read: a row for every record, the ones that made no card too, each
// with what the reading said of it; what belongs to no record is loose. stored: the sides are in
// the card file's form already.
ListContents RowsOfList(const reading::MadeCards& made, bool stored);

} // namespace maker
