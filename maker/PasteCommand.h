// SPDX-License-Identifier: MIT
#pragma once

#include "CardRow.h"

#include <QUndoCommand>

#include <memory>
#include <vector>

namespace maker {

class CardTableModel;

// Pasted rows in place of the chosen ones (sorted, without repeats; none to put them in at
// the end), as one undo step: the rows come in at the first chosen one.
std::unique_ptr<QUndoCommand> PasteRows(CardTableModel& model, std::vector<int> chosen,
                                        std::vector<CardRow> rows);

} // namespace maker
