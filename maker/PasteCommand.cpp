// SPDX-License-Identifier: MIT
#include "PasteCommand.h"

#include "CardTableModel.h"
#include "EditCommands.h"
#include "RowFindings.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace maker {
namespace {

// The removal and the insertion as they are undone apart, done and undone together.
class PasteCommand final : public QUndoCommand {
public:
    PasteCommand(std::unique_ptr<QUndoCommand> removal, std::unique_ptr<QUndoCommand> insertion)
        : QUndoCommand(QStringLiteral("вставку строк")), removal_(std::move(removal)),
          insertion_(std::move(insertion))
    {}
    // Redo removes the chosen rows before inserting, and undo goes in reverse, so the removed rows
    // come back at their old places only after the inserted ones are gone.
    void redo() override
    {
        // Null when no rows were chosen: the paste only inserts.
        if (removal_) {
            removal_->redo();
        }
        insertion_->redo();
    }
    void undo() override
    {
        insertion_->undo();
        if (removal_) {
            removal_->undo();
        }
    }

private:
    std::unique_ptr<QUndoCommand> removal_;
    std::unique_ptr<QUndoCommand> insertion_;
};

} // namespace

std::unique_ptr<QUndoCommand> PasteRows(CardTableModel& model, std::vector<int> chosen,
                                        std::vector<CardRow> rows)
{
    // The new rows go where the first chosen row was, or after the last row when none is chosen.
    const int at = chosen.empty() ? model.rowCount() : chosen.front();
    std::unique_ptr<QUndoCommand> removal =
        chosen.empty() ? nullptr : RemoveRows(model, std::move(chosen));
    return std::make_unique<PasteCommand>(std::move(removal),
                                          InsertRows(model, at, std::move(rows)));
}

std::unique_ptr<QUndoCommand> PasteColumn(CardTableModel& model, int row, int column,
                                          const std::vector<QString>& cells)
{
    const int count = static_cast<int>(cells.size());
    // The rows from row to the end that the cells overwrite, at most one per cell. Example: 5
    // rows, row 3, 4 cells gives 2, so rows 3 and 4 are replaced and 2 new rows follow; a row past
    // the end gives 0.
    const int existing = std::clamp(model.rowCount() - row, 0, count);
    std::vector<int> chosen(static_cast<std::size_t>(existing));
    std::iota(chosen.begin(), chosen.end(), row);
    std::vector<CardRow> rows;
    rows.reserve(cells.size());
    for (int i = 0; i < count; ++i) {
        // A row keeps its id: a finding listed for it still finds it.
        CardRow card = i < existing ? model.Rows()[static_cast<std::size_t>(row + i)] : CardRow{};
        (column == CardTableModel::FirstSide ? card.first : card.second) =
            CardTableModel::Stored(cells[static_cast<std::size_t>(i)]);
        CheckEditedRow(card);
        rows.push_back(std::move(card));
    }
    // Overwriting the existing rows is a removal and an insertion, undone as one step.
    return PasteRows(model, std::move(chosen), std::move(rows));
}

} // namespace maker
