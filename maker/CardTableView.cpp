// SPDX-License-Identifier: MIT
#include "CardTableView.h"

namespace maker {

CardTableView::CardTableView(QWidget* parent) : QTableView(parent)
{
    setTabKeyNavigation(false);
}

void CardTableView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    const QModelIndex cell = currentIndex();
    switch (hint) {
    case QAbstractItemDelegate::EditNextItem:
    case QAbstractItemDelegate::EditPreviousItem:
        // The delegate has committed the text already; only where the focus goes changes.
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        focusNextPrevChild(hint == QAbstractItemDelegate::EditNextItem);
        return;
    case QAbstractItemDelegate::SubmitModelCache: // Enter
        QTableView::closeEditor(editor, hint);
        if (!cell.isValid()) {
            return;
        }
        if (cell.column() == 0) {
            const QModelIndex second = cell.siblingAtColumn(1);
            setCurrentIndex(second);
            edit(second);
        } else {
            emit rowFinished(cell.row());
        }
        return;
    default:
        QTableView::closeEditor(editor, hint);
    }
}

} // namespace maker
