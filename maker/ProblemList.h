// SPDX-License-Identifier: MIT
#pragma once

#include "CardRow.h"

#include <QAbstractListModel>

#include <vector>

namespace maker {

class CardTableModel;

// The findings of a card table as a list: the notes that belong to no row first, then each
// row's in row order. A change of the notes makes only the list of (row, note) pairs again, as
// long as the findings are, not the rows; the texts are made when the view asks for them.
class ProblemList : public QAbstractListModel {
    Q_OBJECT
public:
    explicit ProblemList(const CardTableModel& cards, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    // The text ("Строка 3: …" for a row's note), its icon, the text as a tool tip, and as
    // Qt::UserRole the row's id (0 for a note of no row).
    QVariant data(const QModelIndex& index, int role) const override;

private:
    struct Entry {
        std::size_t row; // kLoose for a note of no row
        std::size_t note;
    };
    static constexpr std::size_t kLoose = static_cast<std::size_t>(-1);

    void rebuild();
    static QString text(const Entry& entry, const ListNote& note);

    const CardTableModel& cards_;
    std::vector<Entry> entries_;
};

} // namespace maker
