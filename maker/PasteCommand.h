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

// Cells pasted down one column from a row, as a spreadsheet pastes a column: each over that
// side of a row, the other side kept, rows added below the last as needed; one undo step.
std::unique_ptr<QUndoCommand> PasteColumn(CardTableModel& model, int row, int column,
                                          const std::vector<QString>& cells);

} // namespace maker
