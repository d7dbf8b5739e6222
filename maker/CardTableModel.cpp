// SPDX-License-Identifier: MIT
#include "CardTableModel.h"

#include "EditCommands.h"
#include "PlainToolTip.h"
#include "RowFindings.h"
#include "controls/Accelerators.h"
#include "reading/WindowText.h"

#include <QApplication>
#include <QIcon>
#include <QStyle>

#include <algorithm>
#include <string_view>

namespace maker {
namespace {

// The view points into the QString's own UTF-16 storage, so it is good only while that string
// lives and is not changed.
std::u16string_view view(const QString& text)
{
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

// Any column other than FirstSide selects the second side, so callers check the column first.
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
    // An empty text gives a null QVariant, so no tooltip shows at all rather than an empty one.
    return plain.isEmpty() ? QVariant() : QVariant(PlainToolTip(plain));
}

} // namespace

CardTableModel::CardTableModel(QObject* parent) : QAbstractTableModel(parent) {}

int CardTableModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: only the invisible root has rows, and so no index has children.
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

std::u16string_view CardTableModel::sideText(std::size_t row, int side) const
{
    return view(sideOf(rows_[row], side));
}

int CardTableModel::RepeatOf(int row, int column) const
{
    // Out-of-range cells, including the header's column -1, have no repeat.
    if (row < 0 || row >= rowCount() || column < 0 || column > 1) {
        return -1;
    }
    // The index is asked with a reader of the current texts, so it can tell apart texts whose keys
    // collide.
    const auto earlier = repeats_[column].Earlier(
        static_cast<std::size_t>(row), [&](std::size_t at) { return sideText(at, column); });
    return earlier ? static_cast<int>(*earlier) : -1;
}

QString CardTableModel::rowMessages(int row, int column) const
{
    // Column -1 is the row header: it gathers both sides' repeats and every note of the row.
    QStringList lines;
    const CardRow& card = rows_[static_cast<std::size_t>(row)];
    for (const int side : {0, 1}) {
        if (column != -1 && column != side) {
            continue;
        }
        if (const int earlier = RepeatOf(row, side); earlier >= 0) {
            lines << RepeatText(side, Shown(sideOf(card, side)), earlier);
        }
    }
    for (const ListNote& note : card.notes) {
        // A side's finding is told on its cell; the record's on both.
        if (column == -1 || note.about != ListNote::About::Sides || note.side == column) {
            lines << note.text;
        }
    }
    return lines.join(u'\n');
}

QVariant CardTableModel::data(const QModelIndex& index, int role) const
{
    // Only rows are checked: a valid index from this model already has column 0 or 1.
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
    // The same lines as the tooltip, as plain text for screen readers, and nothing when there are
    // none.
    case Qt::AccessibleDescriptionRole: {
        const QString messages = rowMessages(index.row(), index.column());
        return messages.isEmpty() ? QVariant() : QVariant(messages);
    }
    case Qt::DecorationRole: {
        bool warned = RepeatOf(index.row(), index.column()) >= 0;
        for (const ListNote& note : row.notes) {
            // A cell's icon shows only the Sides notes about its own side; the first error among
            // them wins at once over any warning or repeat.
            if (note.about == ListNote::About::Sides && note.side == index.column()) {
                if (note.error) {
                    return QApplication::style()->standardIcon(QStyle::SP_MessageBoxCritical);
                }
                warned = true;
            }
        }
        if (warned) {
            return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
        }
        return {};
    }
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
    // The vertical header: one section per row, numbered from 1.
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
        // The row header weighs every note of the row, whatever it is about, but not the repeats,
        // which show only on their cells.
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
    // Every cell is editable; setData sends the text through EditSide, so each edit is an undoable
    // step.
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
    // Only the rows in noted_ are looked at: a row outside it has no notes, so it cannot hold an
    // error.
    return anyError(loose_) || std::any_of(noted_.begin(), noted_.end(), [&](std::size_t row) {
               return anyError(rows_[row].notes);
           });
}

void CardTableModel::Load(ListContents contents, const QString& what,
                          std::function<void(bool undone)> alongside)
{
    // QUndoStack::push takes ownership and runs the command's redo at once, so the load takes
    // effect here.
    undo_.push(ReplaceContents(*this, std::move(contents), what, std::move(alongside)).release());
}

bool CardTableModel::EditSide(int row, int column, const QString& shown)
{
    if (row < 0 || row >= rowCount()) {
        return false;
    }
    // The edit works on a copy, so the whole new row goes to ReplaceRow, which can swap it back on
    // undo.
    CardRow edited = rows_[static_cast<std::size_t>(row)];
    const QString stored = Stored(shown);
    // An edit that changes nothing stored still succeeds, but pushes no step onto the stack.
    if (stored == sideOf(edited, column)) {
        return true;
    }
    // A side that cannot be written is kept as typed: its finding on the row says why, and
    // saving waits until it is fixed.
    sideOf(edited, column) = stored;
    // The copy is checked before the step is pushed, so the row enters the table with its findings
    // already set.
    CheckEditedRow(edited);
    undo_.push(
        ReplaceRow(*this, row, std::move(edited), QStringLiteral("правку стороны")).release());
    return true;
}

void CardTableModel::AddRow(int at)
{
    // A position outside the table goes to its nearer end, e.g. -3 gives 0 and 100 on 5 rows gives
    // 5, an append.
    at = std::clamp(at, 0, rowCount());
    // One default row with empty sides; its id of 0 is replaced when InsertRows assigns ids.
    undo_.push(maker::InsertRows(*this, at, std::vector<CardRow>(1)).release());
}

std::vector<int> CardTableModel::existingRows(std::vector<int> rows) const
{
    // E.g. {3, 1, 3, -1, 9} on 5 rows becomes {1, 3}: sorted, duplicates dropped, then rows that
    // do not exist dropped.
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
    // A move to its own place or out of range pushes no step.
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
        // The empty list stands for all rows, and the table needs at least one row for the step to
        // mean anything.
        undo_.push(maker::SwapSides(*this, {}).release());
    }
}

void CardTableModel::assignIds(std::vector<CardRow>& rows)
{
    for (CardRow& row : rows) {
        // Id 0 marks a row that has none yet; a row coming back through undo keeps its id, so
        // notes and RowOfId still find it.
        if (row.id == 0) {
            row.id = nextId_++;
        }
    }
}

// The old contents are handed back, so the undo command can exchange them again to undo the load.
ListContents CardTableModel::ExchangeContents(ListContents contents)
{
    assignIds(contents.rows);
    beginResetModel();
    std::swap(rows_, contents.rows);
    std::swap(loose_, contents.looseNotes);
    indexAll();
    noted_.clear();
    // Walking the rows in order keeps noted_ ascending, which the lower_bound searches elsewhere
    // rely on.
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        if (!rows_[row].notes.empty()) {
            noted_.push_back(row);
        }
    }
    endResetModel();
    emit notesChanged();
    return contents;
}

CardRow CardTableModel::ExchangeRow(int row, CardRow value)
{
    const auto at = static_cast<std::size_t>(row);
    // The old row is swapped out into value and returned, so the command can restore it.
    std::swap(rows_[at], value);
    noteRow(at);
    // The rows that held the old text and those that hold the new may change their marks.
    std::vector<std::size_t> touched{at};
    for (const int side : {0, 1}) {
        const std::u16string_view before = view(sideOf(value, side));
        const std::u16string_view after = sideText(at, side);
        // An unchanged side is skipped: its text kept the same holders, so no mark can move.
        if (before != after) {
            // The index is changed before holding is asked, so the rows holding the old text no
            // longer include this one.
            repeats_[side].Change(at, before, after);
            for (const std::vector<std::size_t>& rows :
                 {holding(side, before), holding(side, after)}) {
                touched.insert(touched.end(), rows.begin(), rows.end());
            }
        }
    }
    repeatsChanged(touched);
    // The row header's icon depends on the notes, which may have changed with the row.
    emit headerDataChanged(Qt::Vertical, row, row);
    emit notesChanged();
    return value;
}

void CardTableModel::InsertRows(int at, std::vector<CardRow> rows)
{
    // An empty list returns before beginInsertRows, as the range at..at-1 would not be a valid
    // one.
    if (rows.empty()) {
        return;
    }
    assignIds(rows);
    beginInsertRows({}, at, at + static_cast<int>(rows.size()) - 1);
    const std::size_t count = rows.size();
    rows_.insert(rows_.begin() + at, std::make_move_iterator(rows.begin()),
                 std::make_move_iterator(rows.end()));
    const auto first = static_cast<std::size_t>(at);
    // Positions from first on move down before the new rows are added, e.g. noted {2, 5} with 3
    // rows inserted at 4 gives {2, 8}, and then {2, 4, ..., 8} for the new noted rows.
    shiftNoted(first, static_cast<std::ptrdiff_t>(count));
    std::vector<std::size_t> added;
    for (std::size_t row = first; row < first + count; ++row) {
        if (!rows_[row].notes.empty()) {
            added.push_back(row);
        }
    }
    noted_.insert(std::lower_bound(noted_.begin(), noted_.end(), first), added.begin(),
                  added.end());
    for (const int side : {0, 1}) {
        // The index is told after rows_ holds the new rows, as it reads their texts through the
        // reader.
        repeats_[side].Insert(static_cast<std::size_t>(at), count,
                              [&](std::size_t row) { return sideText(row, side); });
    }
    endInsertRows();
    emit notesChanged();
}

std::vector<CardRow> CardTableModel::TakeRows(int at, int count)
{
    // at and count must describe rows that exist; the public RemoveRows narrows its list with
    // existingRows first.
    beginRemoveRows({}, at, at + count - 1);
    // The index finds the rows' keys by their texts, before they move out.
    for (const int side : {0, 1}) {
        repeats_[side].Erase(static_cast<std::size_t>(at), static_cast<std::size_t>(count),
                             [&](std::size_t row) { return sideText(row, side); });
    }
    const auto first = rows_.begin() + at;
    std::vector<CardRow> taken(std::make_move_iterator(first),
                               std::make_move_iterator(first + count));
    rows_.erase(first, first + count);
    const auto from = static_cast<std::size_t>(at);
    // E.g. noted {1, 4, 7} with 2 rows taken at 3: 4 goes, giving {1, 7}, and the shift by -2
    // gives {1, 5}.
    noted_.erase(std::lower_bound(noted_.begin(), noted_.end(), from),
                 std::lower_bound(noted_.begin(), noted_.end(), from + taken.size()));
    shiftNoted(from, -static_cast<std::ptrdiff_t>(taken.size()));
    endRemoveRows();
    emit notesChanged();
    return taken;
}

void CardTableModel::MoveRowTo(int from, int to)
{
    // Qt counts the destination before the move: one further down when moving down.
    beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
    for (const int side : {0, 1}) {
        // The row leaves the index before it moves and returns at its new place after, as both
        // steps read texts by current position.
        repeats_[side].Erase(static_cast<std::size_t>(from), 1,
                             [&](std::size_t row) { return sideText(row, side); });
    }
    CardRow moved = std::move(rows_[static_cast<std::size_t>(from)]);
    rows_.erase(rows_.begin() + from);
    rows_.insert(rows_.begin() + to, std::move(moved));
    // The rows between keep their order, one place nearer from; the moved one goes to to.
    const auto source = static_cast<std::size_t>(from);
    const auto target = static_cast<std::size_t>(to);
    // The moved row's own entry is dropped first, and noteRow puts it back at target if it has
    // notes.
    const auto held = std::lower_bound(noted_.begin(), noted_.end(), source);
    if (held != noted_.end() && *held == source) {
        noted_.erase(held);
    }
    const std::size_t low = std::min(source, target);
    const std::size_t high = std::max(source, target);
    // E.g. noted {2, 4, 6} with 2 moved to 5: 2 is dropped, 4 becomes 3, 6 is outside the range,
    // and noteRow adds 5, giving {3, 5, 6}.
    for (auto it = std::lower_bound(noted_.begin(), noted_.end(), low);
         it != noted_.end() && *it <= high; ++it) {
        *it = source < target ? *it - 1 : *it + 1;
    }
    noteRow(target);
    for (const int side : {0, 1}) {
        repeats_[side].Insert(static_cast<std::size_t>(to), 1,
                              [&](std::size_t row) { return sideText(row, side); });
    }
    endMoveRows();
    emit notesChanged();
}

void CardTableModel::SwapRowSides(const std::vector<int>& rows)
{
    // All rows: the two indexes trade places whole instead of each row being changed in them.
    if (rows.empty()) {
        noted_.clear();
        for (std::size_t at = 0; at < rows_.size(); ++at) {
            CardRow& row = rows_[at];
            std::swap(row.first, row.second);
            CheckSwappedRow(row);
            if (!row.notes.empty()) {
                noted_.push_back(at);
            }
        }
        repeats_[0].Swap(repeats_[1]);
        if (!rows_.empty()) {
            // The range is given only when there are rows, as index(-1, 1) would be invalid.
            emit dataChanged(index(0, 0), index(rowCount() - 1, 1));
        }
        emit notesChanged();
        return;
    }
    std::vector<std::size_t> touched;
    for (const int row : rows) {
        const auto at = static_cast<std::size_t>(row);
        CardRow& card = rows_[at];
        std::swap(card.first, card.second);
        CheckSwappedRow(card);
        noteRow(at);
        // After the swap, second holds the old first text, so side 0 changes from it to the new
        // first, and side 1 the other way.
        repeats_[0].Change(at, view(card.second), view(card.first));
        repeats_[1].Change(at, view(card.first), view(card.second));
        touched.push_back(at);
        for (const int side : {0, 1}) {
            // Rows holding either text on either side may gain or lose a repeat mark, so all of
            // them are repainted.
            for (const std::size_t other : holding(side, sideText(at, 0))) {
                touched.push_back(other);
            }
            for (const std::size_t other : holding(side, sideText(at, 1))) {
                touched.push_back(other);
            }
        }
    }
    repeatsChanged(touched);
    emit notesChanged();
}

void CardTableModel::indexAll()
{
    for (const int side : {0, 1}) {
        // Each side's index is built anew from the current rows.
        repeats_[side].Build(rows_.size(), [&](std::size_t row) { return sideText(row, side); });
    }
}

void CardTableModel::noteRow(std::size_t row)
{
    // noted_ stays ascending with each row at most once: a row goes in at its sorted place or
    // comes out, as its notes now stand.
    const auto at = std::lower_bound(noted_.begin(), noted_.end(), row);
    const bool listed = at != noted_.end() && *at == row;
    const bool noted = !rows_[row].notes.empty();
    if (noted && !listed) {
        noted_.insert(at, row);
    } else if (!noted && listed) {
        noted_.erase(at);
    }
}

void CardTableModel::shiftNoted(std::size_t from, std::ptrdiff_t by)
{
    // by is negative after rows are taken; positions before from stay as they are.
    for (auto it = std::lower_bound(noted_.begin(), noted_.end(), from); it != noted_.end(); ++it) {
        *it = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(*it) + by);
    }
}

std::vector<std::size_t> CardTableModel::holding(int side, std::u16string_view text) const
{
    // The index reads texts through the reader, so rows whose keys collide with text but hold
    // other text are left out.
    return repeats_[side].Holding(text, [&](std::size_t row) { return sideText(row, side); });
}

// One range from the first row touched to the last: a view repaints what it shows of it.
void CardTableModel::repeatsChanged(const std::vector<std::size_t>& rows)
{
    if (rows.empty()) {
        return;
    }
    // E.g. rows {7, 2, 9} give one range over rows 2 to 9, both columns.
    const auto [low, high] = std::minmax_element(rows.begin(), rows.end());
    emit dataChanged(index(static_cast<int>(*low), 0), index(static_cast<int>(*high), 1));
}

} // namespace maker
