// SPDX-License-Identifier: MIT
#pragma once

#include "CardRow.h"
#include "reading/RepeatIndex.h"

#include <QAbstractTableModel>
#include <QUndoStack>

#include <functional>
#include <vector>

namespace maker {

// The cards as a two-column table: each cell shows a side as the trainer's window shows it and
// edits it in that form; the rows keep the card file's form. Every change made through the
// edit functions goes on the undo stack; the plain ones below are what the undo commands do.
class CardTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { FirstSide = 0, SecondSide = 1 };

    explicit CardTableModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // The window's form of a stored side ("&&" as '&'), and the stored form of a typed one.
    static QString Shown(const QString& stored);
    static QString Stored(const QString& shown);

    QUndoStack& UndoStack() { return undo_; }
    const std::vector<CardRow>& Rows() const { return rows_; }
    const std::vector<ListNote>& LooseNotes() const { return loose_; }
    // The positions of the rows that hold notes, ascending: the findings list and the check
    // for errors walk these, not every row.
    const std::vector<std::size_t>& NotedRows() const { return noted_; }
    int RowOfId(quint64 id) const; // -1 when the row is gone
    bool HasErrors() const;
    // The earlier row with the same text on side column, or -1.
    int RepeatOf(int row, int column) const;

    // Edits, each one undoable step. Rows are given as indexes of the current table.
    // alongside, when given, is told after each way whether the loading was undone.
    void Load(ListContents contents, const QString& what,
              std::function<void(bool undone)> alongside = {});
    bool EditSide(int row, int column, const QString& shown);
    void AddRow(int at);
    void RemoveRows(std::vector<int> rows);
    void MoveRow(int from, int to);
    void SwapSides(std::vector<int> rows);
    void SwapAllSides();

    // The changes themselves, for the undo commands.
    ListContents ExchangeContents(ListContents contents);
    CardRow ExchangeRow(int row, CardRow value);
    void InsertRows(int at, std::vector<CardRow> rows);
    std::vector<CardRow> TakeRows(int at, int count);
    void MoveRowTo(int from, int to);
    void SwapRowSides(const std::vector<int>& rows); // all rows when empty

signals:
    // The rows' notes or the loose notes changed; the problem list reads them again.
    void notesChanged();

private:
    // The rows given that exist, each once, in order.
    std::vector<int> existingRows(std::vector<int> rows) const;
    void assignIds(std::vector<CardRow>& rows);
    std::u16string_view sideText(std::size_t row, int side) const;
    void indexAll();
    // Puts row in the noted rows or takes it out, as its notes now stand.
    void noteRow(std::size_t row);
    // Moves the noted rows from position from on by by.
    void shiftNoted(std::size_t from, std::ptrdiff_t by);
    // The rows that hold text on side, as the index finds them.
    std::vector<std::size_t> holding(int side, std::u16string_view text) const;
    // Tells the view of the rows whose repeat marks a change of these rows' texts may move.
    void repeatsChanged(const std::vector<std::size_t>& rows);
    QString rowMessages(int row, int column) const;

    std::vector<CardRow> rows_;
    std::vector<ListNote> loose_;
    // Each side's texts, by row: a change of a few rows is kept there rather than all rows
    // being compared again.
    reading::RepeatIndex repeats_[2];
    std::vector<std::size_t> noted_;
    quint64 nextId_ = 1;
    QUndoStack undo_;
};

} // namespace maker
