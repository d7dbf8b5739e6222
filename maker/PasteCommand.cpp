// SPDX-License-Identifier: MIT
#include "PasteCommand.h"

#include "CardTableModel.h"
#include "EditCommands.h"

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
    void redo() override
    {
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
    const int at = chosen.empty() ? model.rowCount() : chosen.front();
    std::unique_ptr<QUndoCommand> removal =
        chosen.empty() ? nullptr : RemoveRows(model, std::move(chosen));
    return std::make_unique<PasteCommand>(std::move(removal),
                                          InsertRows(model, at, std::move(rows)));
}

} // namespace maker
