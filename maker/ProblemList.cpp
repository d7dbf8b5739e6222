// SPDX-License-Identifier: MIT
#include "ProblemList.h"

#include "CardTableModel.h"
#include "PlainToolTip.h"

#include <QApplication>
#include <QIcon>
#include <QStyle>

namespace maker {

// The card model is held by reference, so it must outlive this list. The connection rebuilds the
// list on each notesChanged, and the call below fills it once before any view attaches.
ProblemList::ProblemList(const CardTableModel& cards, QObject* parent)
    : QAbstractListModel(parent), cards_(cards)
{
    connect(&cards_, &CardTableModel::notesChanged, this, &ProblemList::rebuild);
    rebuild();
}

int ProblemList::rowCount(const QModelIndex& parent) const
{
    // The list is flat: only the invisible root has rows, and any valid parent has none.
    return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

void ProblemList::rebuild()
{
    // The whole entries vector is replaced, so a reset rather than row inserts: views drop every
    // index they held and ask again.
    beginResetModel();
    entries_.clear();
    for (std::size_t note = 0; note < cards_.LooseNotes().size(); ++note) {
        entries_.push_back({kLoose, note});
    }
    const std::vector<CardRow>& rows = cards_.Rows();
    // Each noted row gives one entry per note. With 2 loose notes and row 4 holding 3 notes the
    // entries are {kLoose,0}, {kLoose,1}, {4,0}, {4,1}, {4,2}.
    for (const std::size_t row : cards_.NotedRows()) {
        for (std::size_t note = 0; note < rows[row].notes.size(); ++note) {
            entries_.push_back({row, note});
        }
    }
    endResetModel();
}

QString ProblemList::text(const Entry& entry, const ListNote& note)
{
    if (entry.row == kLoose) {
        return note.text;
    }
    // The row is 0-based inside and 1-based on screen: entry.row 2 shows as "Строка 3: …".
    return QStringLiteral("Строка %1: %2").arg(entry.row + 1).arg(note.text);
}

QVariant ProblemList::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const Entry& entry = entries_[static_cast<std::size_t>(index.row())];
    // Between a change of the rows and its notesChanged the entries may point past them.
    const std::vector<ListNote>* notes = entry.row == kLoose ? &cards_.LooseNotes()
                                         : entry.row < cards_.Rows().size()
                                             ? &cards_.Rows()[entry.row].notes
                                             : nullptr;
    // A note index past the end is treated like a row past the end: an empty variant instead of an
    // out-of-range read.
    if (notes == nullptr || entry.note >= notes->size()) {
        return {};
    }
    const ListNote& note = (*notes)[entry.note];
    switch (role) {
    case Qt::DisplayRole:
        return text(entry, note);
    case Qt::ToolTipRole:
        return PlainToolTip(text(entry, note));
    case Qt::DecorationRole:
        // An error note gets the critical icon, any other note the warning one.
        return QApplication::style()->standardIcon(note.error ? QStyle::SP_MessageBoxCritical
                                                              : QStyle::SP_MessageBoxWarning);
    case Qt::UserRole:
        return entry.row == kLoose ? quint64{0} : cards_.Rows()[entry.row].id;
    default:
        return {};
    }
}

} // namespace maker
