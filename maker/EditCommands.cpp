// SPDX-License-Identifier: MIT
#include "EditCommands.h"

#include "CardTableModel.h"

#include <utility>

namespace maker {
namespace {

// The whole table at once, for an input read again with other settings.
class ContentsCommand final : public QUndoCommand {
public:
    // other_ holds the contents that are not in the table right now. model_ is a reference, so the
    // model must outlive the command.
    ContentsCommand(CardTableModel& model, ListContents contents, const QString& text,
                    std::function<void(bool)> alongside)
        : QUndoCommand(text), model_(model), other_(std::move(contents)),
          alongside_(std::move(alongside))
    {}
    void redo() override { exchange(false); }
    void undo() override { exchange(true); }

private:
    // After the swap, other_ holds what the model had, so redo and undo are the same step.
    // alongside is called only after the model has changed: false after redo, true after undo.
    void exchange(bool undone)
    {
        other_ = model_.ExchangeContents(std::move(other_));
        if (alongside_) {
            alongside_(undone);
        }
    }

    CardTableModel& model_;
    ListContents other_;
    std::function<void(bool)> alongside_;
};

// Replaces one whole row. Each swap leaves other_ holding the state to go back to, so both
// directions share one body.
class RowCommand final : public QUndoCommand {
public:
    RowCommand(CardTableModel& model, int row, CardRow value, const QString& text)
        : QUndoCommand(text), model_(model), row_(row), other_(std::move(value))
    {}
    void redo() override { other_ = model_.ExchangeRow(row_, std::move(other_)); }
    void undo() override { other_ = model_.ExchangeRow(row_, std::move(other_)); }

private:
    CardTableModel& model_;
    int row_;
    CardRow other_;
};

class InsertCommand final : public QUndoCommand {
public:
    // count_ is declared after rows_, so it is set from the vector already moved in. It is kept
    // because redo moves rows_ into the model and empties it; undo takes count_ rows back at at_
    // for the next redo.
    InsertCommand(CardTableModel& model, int at, std::vector<CardRow> rows)
        : QUndoCommand(QStringLiteral("добавление строки")), model_(model), at_(at),
          rows_(std::move(rows)), count_(static_cast<int>(rows_.size()))
    {}
    void redo() override { model_.InsertRows(at_, std::move(rows_)); }
    void undo() override { rows_ = model_.TakeRows(at_, count_); }

private:
    CardTableModel& model_;
    int at_;
    std::vector<CardRow> rows_;
    int count_;
};

// Rows that need not be next to each other: taken out in runs from the bottom up, put back
// from the top down, so that every index means what it meant before.
class RemoveCommand final : public QUndoCommand {
public:
    // Groups the sorted indices into runs of consecutive rows. For example, {2,3,4,7,9} gives runs
    // (2,3), (7,1), (9,1).
    RemoveCommand(CardTableModel& model, std::vector<int> rows)
        : QUndoCommand(QStringLiteral("удаление строк")), model_(model)
    {
        for (std::size_t i = 0; i < rows.size();) {
            std::size_t end = i + 1;
            while (end < rows.size() && rows[end] == rows[end - 1] + 1) {
                ++end;
            }
            runs_.push_back({rows[i], static_cast<int>(end - i), {}});
            i = end;
        }
    }
    void redo() override
    {
        // Taking the run at 9 first leaves rows 2 and 7 where they were. In undo, putting rows 2-4
        // back first makes 7 mean the old row 7 again.
        for (auto run = runs_.rbegin(); run != runs_.rend(); ++run) {
            run->rows = model_.TakeRows(run->at, run->count);
        }
    }
    void undo() override
    {
        for (Run& run : runs_) {
            // This leaves run.rows moved from; the next redo fills it again from the model.
            model_.InsertRows(run.at, std::move(run.rows));
        }
    }

private:
    struct Run {
        int at;
        int count;
        std::vector<CardRow> rows;
    };
    CardTableModel& model_;
    std::vector<Run> runs_;
};

class MoveCommand final : public QUndoCommand {
public:
    MoveCommand(CardTableModel& model, int from, int to)
        : QUndoCommand(QStringLiteral("перенос строки")), model_(model), from_(from), to_(to)
    {}
    void redo() override { model_.MoveRowTo(from_, to_); }
    // Undo moves the row from to back to from.
    void undo() override { model_.MoveRowTo(to_, from_); }

private:
    CardTableModel& model_;
    int from_;
    int to_;
};

// Swapping is its own inverse.
class SwapCommand final : public QUndoCommand {
public:
    SwapCommand(CardTableModel& model, std::vector<int> rows)
        : QUndoCommand(rows.empty() ? QStringLiteral("обмен сторон во всех строках")
                                    : QStringLiteral("обмен сторон")),
          model_(model), rows_(std::move(rows))
    {}
    void redo() override { model_.SwapRowSides(rows_); }
    void undo() override { model_.SwapRowSides(rows_); }

private:
    CardTableModel& model_;
    std::vector<int> rows_;
};

} // namespace

// Each factory only builds a command. The model changes only when the command's redo runs.
std::unique_ptr<QUndoCommand> ReplaceContents(CardTableModel& model, ListContents contents,
                                              const QString& text,
                                              std::function<void(bool undone)> alongside)
{
    return std::make_unique<ContentsCommand>(model, std::move(contents), text,
                                             std::move(alongside));
}

std::unique_ptr<QUndoCommand> ReplaceRow(CardTableModel& model, int row, CardRow value,
                                         const QString& text)
{
    return std::make_unique<RowCommand>(model, row, std::move(value), text);
}

std::unique_ptr<QUndoCommand> InsertRows(CardTableModel& model, int at, std::vector<CardRow> rows)
{
    return std::make_unique<InsertCommand>(model, at, std::move(rows));
}

std::unique_ptr<QUndoCommand> RemoveRows(CardTableModel& model, std::vector<int> rows)
{
    return std::make_unique<RemoveCommand>(model, std::move(rows));
}

std::unique_ptr<QUndoCommand> MoveRow(CardTableModel& model, int from, int to)
{
    return std::make_unique<MoveCommand>(model, from, to);
}

std::unique_ptr<QUndoCommand> SwapSides(CardTableModel& model, std::vector<int> rows)
{
    return std::make_unique<SwapCommand>(model, std::move(rows));
}

} // namespace maker
