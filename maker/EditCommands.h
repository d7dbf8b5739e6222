// SPDX-License-Identifier: MIT
#pragma once

#include "CardRow.h"

#include <QString>
#include <QUndoCommand>

#include <functional>
#include <memory>
#include <vector>

namespace maker {

class CardTableModel;

// The undo steps of the card table. Each holds what it needs to go both ways; the model does
// the change itself.
// alongside, when given, is told after each change whether it was undone, for what is shown
// beside the rows.
std::unique_ptr<QUndoCommand> ReplaceContents(CardTableModel& model, ListContents contents,
                                              const QString& text,
                                              std::function<void(bool undone)> alongside = {});
std::unique_ptr<QUndoCommand> ReplaceRow(CardTableModel& model, int row, CardRow value,
                                         const QString& text);
std::unique_ptr<QUndoCommand> InsertRows(CardTableModel& model, int at, std::vector<CardRow> rows);
// rows sorted, without repeats
std::unique_ptr<QUndoCommand> RemoveRows(CardTableModel& model, std::vector<int> rows);
std::unique_ptr<QUndoCommand> MoveRow(CardTableModel& model, int from, int to);
// All rows when rows is empty.
std::unique_ptr<QUndoCommand> SwapSides(CardTableModel& model, std::vector<int> rows);

} // namespace maker
