// SPDX-License-Identifier: MIT
#pragma once

#include <QTableView>

namespace maker {

// The table of cards with the keys of typing a list: Enter in the first side goes on to the
// second, Enter in the second asks for the next row; Tab and Shift+Tab leave the table for
// the next or previous control, from a cell being edited too, as from any other field.
class CardTableView final : public QTableView {
    Q_OBJECT
public:
    explicit CardTableView(QWidget* parent = nullptr);

signals:
    // Enter was pressed in the second side of row.
    void rowFinished(int row);

protected:
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
};

} // namespace maker
