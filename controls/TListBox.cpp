// SPDX-License-Identifier: MIT
#include "TListBox.h"

#include "BusyCursor.h"
#include "FileSystemPaths.h"
#include "FocusRing.h"
#include "services/FileError.h"

#include <QDir>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace platform {
namespace {

class ItemDelegate : public QStyledItemDelegate {
public:
    ItemDelegate(QObject* parent, int itemHeight)
        : QStyledItemDelegate(parent), itemHeight_(itemHeight)
    {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), itemHeight_};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        QStyleOptionViewItem indented = option;
        indented.rect.setLeft(option.rect.left() +
                              index.data(Qt::UserRole).toInt() * TListBox::kIndentPerLevel);
        QStyledItemDelegate::paint(painter, indented, index);
        // The style's own mark for the current entry is a faint dotted line.
        const auto* view = qobject_cast<const QWidget*>(option.widget);
        if ((option.state & QStyle::State_HasFocus) && view != nullptr && view->hasFocus()) {
            DrawFocusRing(*painter,
                          option.rect.adjusted(-kFocusRingInset, -kFocusRingInset, kFocusRingInset,
                                               kFocusRingInset),
                          option.palette.color(QPalette::Text));
        }
    }

private:
    int itemHeight_;
};

bool isNavigationKey(int key)
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

} // namespace

TListBox::TListBox(QWidget* parent, int itemHeight) : QListWidget(parent)
{
    setItemDelegate(new ItemDelegate(this, itemHeight));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Room for the focus ring between the frame and the entries.
    const int ring = kFocusRingInset + kFocusRingWidth;
    setViewportMargins(ring, ring, ring, ring);
}

std::string NativeFolderPath(const QString& folder)
{
    return NativePath(QDir::cleanPath(QDir(folder).absolutePath()));
}

StartFolder ReadStartFolder(const QString& folder)
{
    return ReadStartFolder(NativeFolderPath(folder));
}

StartFolder ReadStartFolder(const std::string& nativeFolder)
{
    StartFolder start{nativeFolder, {}};
    try {
        start.entries = ReadDirectoryShowingBusy(start.path);
    } catch (const FileError&) {
        // Left empty: the window opens all the same.
    }
    return start;
}

int TListBox::selectedRow() const
{
    const QList<QListWidgetItem*> items = selectedItems();
    return items.isEmpty() ? -1 : row(items.front());
}

bool TListBox::selectByPrefix(const QString& prefix)
{
    for (int i = 0; i < count(); ++i) {
        if (item(i)->text().startsWith(prefix, Qt::CaseInsensitive)) {
            setCurrentRow(i);
            return true;
        }
    }
    return false;
}

void TListBox::keyPressEvent(QKeyEvent* event)
{
    const bool plain = (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == 0;
    const QString text = event->text();
    const bool printable = plain && !text.isEmpty() && text.front().isPrint();
    if (printable || (plain && event->key() == Qt::Key_Backspace)) {
        if (!sinceLastKey_.isValid() || sinceLastKey_.elapsed() >= kTypingIntervalMs) {
            typed_.clear();
        }
        sinceLastKey_.start();
        if (printable) {
            typed_ += text;
        } else {
            typed_.chop(1);
        }
        if (typed_.isEmpty() && count() > 0) {
            setCurrentRow(0);
            typedSelection();
        } else if (!typed_.isEmpty() && selectByPrefix(typed_)) {
            typedSelection();
        }
        return;
    }
    if (isNavigationKey(event->key())) {
        const int before = selectedRow();
        const bool arrow = event->key() == Qt::Key_Down || event->key() == Qt::Key_Up;
        if (before < 0 && arrow && count() > 0) {
            // Nothing chosen yet: the first arrow chooses the first entry.
            setCurrentRow(0);
        } else {
            QListWidget::keyPressEvent(event);
        }
        if (selectedRow() != before && selectedRow() >= 0) {
            keyboardMovedSelection();
        }
        return;
    }
    QListWidget::keyPressEvent(event);
}

QItemSelectionModel::SelectionFlags TListBox::selectionCommand(const QModelIndex& index,
                                                               const QEvent* event) const
{
    // A click on blank space would clear the selection, Ctrl with a click or Space would
    // take it back, and Ctrl with an arrow would move only the current entry; then Enter
    // would open an entry that is not drawn as selected.
    if (!index.isValid()) {
        return QItemSelectionModel::NoUpdate;
    }
    if (event != nullptr && event->type() == QEvent::MouseButtonRelease) {
        return QListWidget::selectionCommand(index, event);
    }
    return QItemSelectionModel::ClearAndSelect;
}

bool TListBox::event(QEvent* event)
{
    const bool handled = QListWidget::event(event);
    if (event->type() == QEvent::Paint) {
        // The margin around the entries, where the focus ring goes, is part of the white.
        QPainter painter(this);
        QRegion margin(contentsRect());
        margin -= viewport()->geometry();
        for (const QRect& part : margin) {
            painter.fillRect(part, palette().color(QPalette::Base));
        }
        if (hasFocus()) {
            DrawFocusRing(painter, contentsRect(), palette().color(QPalette::Text));
        }
    }
    return handled;
}

void TListBox::focusInEvent(QFocusEvent* event)
{
    QListWidget::focusInEvent(event);
    update();
}

void TListBox::focusOutEvent(QFocusEvent* event)
{
    QListWidget::focusOutEvent(event);
    update();
}

} // namespace platform
