// SPDX-License-Identifier: MIT
#include "CardTableModel.h"

#include "EditCommands.h"
#include "PlainToolTip.h"
#include "controls/Accelerators.h"
#include "findings/Repeats.h"
#include "findings/TerminalText.h"
#include "reading/WindowText.h"

#include <QApplication>
#include <QIcon>
#include <QStyle>

#include <algorithm>
#include <string_view>

namespace maker {
namespace {

std::u16string_view view(const QString& text)
{
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

QString& sideOf(CardRow& row, int column)
{
    return column == CardTableModel::FirstSide ? row.first : row.second;
}

const QString& sideOf(const CardRow& row, int column)
{
    return column == CardTableModel::FirstSide ? row.first : row.second;
}

QVariant asToolTip(const QString& plain)
{
    return plain.isEmpty() ? QVariant() : QVariant(PlainToolTip(plain));
}

} // namespace

CardTableModel::CardTableModel(QObject* parent) : QAbstractTableModel(parent) {}

int CardTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int CardTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QString CardTableModel::Shown(const QString& stored)
{
    return controls::PlainCaption(stored);
}

QString CardTableModel::Stored(const QString& shown)
{
    return QString::fromStdU16String(reading::DoubleAmpersands(view(shown)));
}

QString CardTableModel::SideProblem(const QString& shown)
{
    if (shown.contains(u'<')) {
        return QStringLiteral("знак «<» в стороне: тренажёр обрезал бы её здесь");
    }
    return {};
}

QString CardTableModel::rowMessages(int row, int column) const
{
    QStringList lines;
    const auto repeat = [&](int side, const char* word) {
        const int earlier = repeatOf_[side][static_cast<std::size_t>(row)];
        if (earlier >= 0) {
            const QString text = Shown(sideOf(rows_[static_cast<std::size_t>(row)], side));
            lines << QString::fromUtf8(word) + QStringLiteral(" сторона ") +
                         QString::fromStdString(findings::QuoteForMessage(view(text))) +
                         QStringLiteral(" уже была в строке ") + QString::number(earlier + 1);
        }
    };
    if (column != SecondSide) {
        repeat(FirstSide, "первая");
    }
    if (column != FirstSide) {
        repeat(SecondSide, "вторая");
    }
    for (const ListNote& note : rows_[static_cast<std::size_t>(row)].notes) {
        lines << note.text;
    }
    return lines.join(u'\n');
}

QVariant CardTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const CardRow& row = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return Shown(sideOf(row, index.column()));
    case Qt::ToolTipRole:
        return asToolTip(rowMessages(index.row(), index.column()));
    case Qt::AccessibleDescriptionRole: {
        const QString messages = rowMessages(index.row(), index.column());
        return messages.isEmpty() ? QVariant() : QVariant(messages);
    }
    case Qt::DecorationRole:
        if (repeatOf_[index.column()][static_cast<std::size_t>(index.row())] >= 0) {
            return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
        }
        return {};
    default:
        return {};
    }
}

QVariant CardTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
            return section == FirstSide ? QStringLiteral("Первая сторона")
                                        : QStringLiteral("Вторая сторона");
        }
        return {};
    }
    if (section < 0 || section >= rowCount()) {
        return {};
    }
    const CardRow& row = rows_[static_cast<std::size_t>(section)];
    switch (role) {
    case Qt::DisplayRole:
        return QString::number(section + 1);
    case Qt::AccessibleTextRole:
        return QStringLiteral("Строка ") + QString::number(section + 1);
    case Qt::ToolTipRole:
        return asToolTip(rowMessages(section, -1));
    case Qt::DecorationRole: {
        const bool error = std::any_of(row.notes.begin(), row.notes.end(),
                                       [](const ListNote& note) { return note.error; });
        if (error) {
            return QApplication::style()->standardIcon(QStyle::SP_MessageBoxCritical);
        }
        if (!row.notes.empty()) {
            return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
        }
        return {};
    }
    default:
        return {};
    }
}

Qt::ItemFlags CardTableModel::flags(const QModelIndex& index) const
{
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

bool CardTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid()) {
        return false;
    }
    return EditSide(index.row(), index.column(), value.toString());
}

int CardTableModel::RowOfId(quint64 id) const
{
    const auto found =
        std::find_if(rows_.begin(), rows_.end(), [id](const CardRow& row) { return row.id == id; });
    return found == rows_.end() ? -1 : static_cast<int>(found - rows_.begin());
}

bool CardTableModel::HasErrors() const
{
    const auto anyError = [](const std::vector<ListNote>& notes) {
        return std::any_of(notes.begin(), notes.end(), [](const ListNote& n) { return n.error; });
    };
    return anyError(loose_) || std::any_of(rows_.begin(), rows_.end(),
                                           [&](const CardRow& row) { return anyError(row.notes); });
}

void CardTableModel::Load(ListContents contents, const QString& what,
                          std::function<void(bool undone)> alongside)
{
    undo_.push(ReplaceContents(*this, std::move(contents), what, std::move(alongside)).release());
}

bool CardTableModel::EditSide(int row, int column, const QString& shown)
{
    if (row < 0 || row >= rowCount()) {
        return false;
    }
    if (const QString problem = SideProblem(shown); !problem.isEmpty()) {
        emit editRefused(problem);
        return false;
    }
    CardRow edited = rows_[static_cast<std::size_t>(row)];
    const QString stored = Stored(shown);
    if (stored == sideOf(edited, column)) {
        return true;
    }
    sideOf(edited, column) = stored;
    // The person has fixed the card by hand: what was said about its record no longer holds.
    edited.notes.clear();
    undo_.push(
        ReplaceRow(*this, row, std::move(edited), QStringLiteral("правку стороны")).release());
    return true;
}

void CardTableModel::AddRow(int at)
{
    at = std::clamp(at, 0, rowCount());
    undo_.push(maker::InsertRows(*this, at, std::vector<CardRow>(1)).release());
}

std::vector<int> CardTableModel::existingRows(std::vector<int> rows) const
{
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [this](int row) { return row < 0 || row >= rowCount(); }),
               rows.end());
    return rows;
}

void CardTableModel::RemoveRows(std::vector<int> rows)
{
    rows = existingRows(std::move(rows));
    if (!rows.empty()) {
        undo_.push(maker::RemoveRows(*this, std::move(rows)).release());
    }
}

void CardTableModel::MoveRow(int from, int to)
{
    if (from == to || from < 0 || to < 0 || from >= rowCount() || to >= rowCount()) {
        return;
    }
    undo_.push(maker::MoveRow(*this, from, to).release());
}

void CardTableModel::SwapSides(std::vector<int> rows)
{
    rows = existingRows(std::move(rows));
    if (!rows.empty()) {
        undo_.push(maker::SwapSides(*this, std::move(rows)).release());
    }
}

void CardTableModel::SwapAllSides()
{
    if (rowCount() > 0) {
        undo_.push(maker::SwapSides(*this, {}).release());
    }
}

void CardTableModel::assignIds(std::vector<CardRow>& rows)
{
    for (CardRow& row : rows) {
        if (row.id == 0) {
            row.id = nextId_++;
        }
    }
}

ListContents CardTableModel::ExchangeContents(ListContents contents)
{
    assignIds(contents.rows);
    beginResetModel();
    std::swap(rows_, contents.rows);
    std::swap(loose_, contents.looseNotes);
    findRepeats();
    endResetModel();
    emit notesChanged();
    return contents;
}

CardRow CardTableModel::ExchangeRow(int row, CardRow value)
{
    std::swap(rows_[static_cast<std::size_t>(row)], value);
    findRepeats();
    // Other rows' repeat marks may change with this one.
    emit dataChanged(index(0, 0), index(rowCount() - 1, 1));
    emit headerDataChanged(Qt::Vertical, row, row);
    emit notesChanged();
    return value;
}

void CardTableModel::InsertRows(int at, std::vector<CardRow> rows)
{
    if (rows.empty()) {
        return;
    }
    assignIds(rows);
    beginInsertRows({}, at, at + static_cast<int>(rows.size()) - 1);
    rows_.insert(rows_.begin() + at, std::make_move_iterator(rows.begin()),
                 std::make_move_iterator(rows.end()));
    findRepeats();
    endInsertRows();
    emit notesChanged();
}

std::vector<CardRow> CardTableModel::TakeRows(int at, int count)
{
    beginRemoveRows({}, at, at + count - 1);
    const auto first = rows_.begin() + at;
    std::vector<CardRow> taken(std::make_move_iterator(first),
                               std::make_move_iterator(first + count));
    rows_.erase(first, first + count);
    findRepeats();
    endRemoveRows();
    emit notesChanged();
    return taken;
}

void CardTableModel::MoveRowTo(int from, int to)
{
    // Qt counts the destination before the move: one further down when moving down.
    beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
    CardRow moved = std::move(rows_[static_cast<std::size_t>(from)]);
    rows_.erase(rows_.begin() + from);
    rows_.insert(rows_.begin() + to, std::move(moved));
    findRepeats();
    endMoveRows();
    emit notesChanged();
}

void CardTableModel::SwapRowSides(const std::vector<int>& rows)
{
    if (rows.empty()) {
        for (CardRow& row : rows_) {
            std::swap(row.first, row.second);
        }
    } else {
        for (const int row : rows) {
            CardRow& card = rows_[static_cast<std::size_t>(row)];
            std::swap(card.first, card.second);
        }
    }
    findRepeats();
    if (!rows_.empty()) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, 1));
    }
}

// The warnings depend on every row, so they are found again after each change; sorting
// hashes keeps that quick for long lists.
void CardTableModel::findRepeats()
{
    for (int side = 0; side < 2; ++side) {
        std::vector<int>& earlier = repeatOf_[side];
        earlier.assign(rows_.size(), -1);
        const auto textOf = [&](std::size_t row) {
            return view(sideOf(rows_[row], side));
        };
        for (const findings::Repeat& repeat : findings::FindRepeats(rows_.size(), textOf)) {
            earlier[repeat.later] = static_cast<int>(repeat.earlier);
        }
    }
}

} // namespace maker
