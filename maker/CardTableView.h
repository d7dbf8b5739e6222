// SPDX-License-Identifier: MIT
#pragma once

#include <QTableView>

class QLineEdit;

namespace maker {

// The table of cards with the keys of typing a list: Enter in the first side goes on to the
// second, Enter in the second asks for the next row; Tab and Shift+Tab leave the table for
// the next or previous control, from a cell being edited too, as from any other field. A paste
// in a cell being edited (its keys or its menu) is the window's to decide, as one elsewhere is.
class CardTableView final : public QTableView {
    Q_OBJECT
public:
    explicit CardTableView(QWidget* parent = nullptr);
    using QTableView::edit;

    // The editor of the current cell while it is being typed in, or none.
    QLineEdit* OpenEditor() const;
    // Closes it, leaving the cell as it was.
    void DropEditor();

signals:
    // Enter was pressed in the second side of row.
    void rowFinished(int row);
    // Paste was asked for in a cell being edited.
    void pasteRequested();

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace maker
