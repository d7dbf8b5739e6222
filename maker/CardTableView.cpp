// SPDX-License-Identifier: MIT
#include "CardTableView.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

#include <memory>

namespace maker {

CardTableView::CardTableView(QWidget* parent) : QTableView(parent)
{
    setTabKeyNavigation(false);
}

QLineEdit* CardTableView::OpenEditor() const
{
    if (state() != EditingState) {
        return nullptr;
    }
    return qobject_cast<QLineEdit*>(indexWidget(currentIndex()));
}

void CardTableView::DropEditor()
{
    if (QLineEdit* editor = OpenEditor()) {
        QTableView::closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    }
}

bool CardTableView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (!QTableView::edit(index, trigger, event)) {
        return false;
    }
    if (QWidget* editor = indexWidget(index)) {
        editor->installEventFilter(this);
    }
    return true;
}

bool CardTableView::eventFilter(QObject* watched, QEvent* event)
{
    auto* editor = qobject_cast<QLineEdit*>(watched);
    if (editor == nullptr) {
        return QTableView::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
        emit pasteRequested();
        return true;
    }
    if (event->type() == QEvent::ContextMenu) {
        // The editor's own menu, its paste the window's. The paste waits until the menu is
        // gone, since it may close the editor the menu belongs to.
        const std::unique_ptr<QMenu> menu(editor->createStandardContextMenu());
        // Its paste is known by Qt's own word for it, in the language the menu is in (the keys
        // beside it are left out while the window has them too).
        const QString word = QCoreApplication::translate("QLineEdit", "&Paste");
        for (QAction* paste : menu->actions()) {
            if (paste->text().startsWith(word)) {
                disconnect(paste, &QAction::triggered, editor, nullptr);
                connect(paste, &QAction::triggered, this, &CardTableView::pasteRequested,
                        Qt::QueuedConnection);
            }
        }
        menu->exec(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    return QTableView::eventFilter(watched, event);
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
