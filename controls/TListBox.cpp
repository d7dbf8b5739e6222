// SPDX-License-Identifier: MIT
#include "TListBox.h"

#include "BusyCursor.h"
#include "DisplayScale.h"
#include "FileSystemPaths.h"
#include "FocusRing.h"
#include "services/FileError.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cmath>

namespace controls {
namespace {

// The folder glyphs are drawn for 96 dots per inch.
constexpr int kDesignIconSize = 16;

class ItemDelegate : public QStyledItemDelegate {
public:
    ItemDelegate(QObject* parent, int itemHeight, const DisplayScale& scale)
        : QStyledItemDelegate(parent), itemHeight_(itemHeight), scale_(scale)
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
                              index.data(Qt::UserRole).toInt() * scale_(TListBox::kIndentPerLevel));
        // The style's own mark for the current entry is a faint line over the letters; the
        // ring takes its place.
        const bool current = (option.state & QStyle::State_HasFocus) != 0;
        indented.state &= ~QStyle::State_HasFocus;
        QStyledItemDelegate::paint(painter, indented, index);
        const auto* view = qobject_cast<const QWidget*>(option.widget);
        if (current && view != nullptr && view->hasFocus()) {
            drawRingAroundGlyphs(painter, option, indented, index);
        }
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // A picture icon never grows by itself, and the style sizes its place by the picture.
        if (!scale_.IsOne() && !option->icon.isNull()) {
            const QSize design(kDesignIconSize, kDesignIconSize);
            option->icon = QIcon(ScaledPicture(option->icon.pixmap(design), scale_));
            option->decorationSize = scale_(design);
        }
    }

private:
    // The row as the style draws it, with or without its text and glyph, on the list's base.
    QImage render(const QStyleOptionViewItem& row, const QStyleOptionViewItem& item,
                  const QModelIndex& index, qreal dpr, bool withContent) const
    {
        QStyleOptionViewItem shown = item;
        initStyleOption(&shown, index);
        if (!withContent) {
            shown.text.clear();
            shown.icon = QIcon();
            shown.features &=
                ~(QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration);
        }
        QImage image((QSizeF(row.rect.size()) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(dpr);
        image.fill(row.palette.color(QPalette::Base));
        QPainter painter(&image);
        painter.translate(-row.rect.topLeft());
        const QWidget* widget = row.widget;
        QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &shown, &painter, widget);
        return image;
    }

    // The focus ring lies along the row's edge, but leaves out every pixel of the text and
    // glyph and one pixel around them: the rows are only as high as the font, and a ring over
    // accents and descenders would make other letters of them. Its outer half has the list's
    // text colour, which stands out from the rows around; its inner half whichever of text and
    // base stands out more from the row's highlight, so that the ring shows on both sides
    // whatever the system's colours.
    void drawRingAroundGlyphs(QPainter* painter, const QStyleOptionViewItem& row,
                              const QStyleOptionViewItem& item, const QModelIndex& index) const
    {
        const qreal dpr = painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1;
        const QImage full = render(row, item, index, dpr, true);
        const QImage bare = render(row, item, index, dpr, false);
        const int width = full.width();
        const int height = full.height();
        const int w = std::max(1, static_cast<int>(std::lround(kFocusRingWidth * dpr)));
        // One pixel of the layout around each letter, however many the screen has for it.
        const int gap = std::max(1, static_cast<int>(std::lround(dpr)));
        const auto nearGlyph = [&](int x, int y) {
            for (int dy = -gap; dy <= gap; ++dy) {
                for (int dx = -gap; dx <= gap; ++dx) {
                    const int px = x + dx;
                    const int py = y + dy;
                    if (px >= 0 && py >= 0 && px < width && py < height &&
                        full.pixel(px, py) != bare.pixel(px, py)) {
                        return true;
                    }
                }
            }
            return false;
        };
        const QColor text = row.palette.color(QPalette::Text);
        const QColor base = row.palette.color(QPalette::Base);
        const QColor highlight = row.palette.color(QPalette::Highlight);
        const QRgb outer = text.rgba();
        const QRgb inner =
            (ContrastRatio(text, highlight) >= ContrastRatio(base, highlight) ? text : base).rgba();
        QImage ring(full.size(), QImage::Format_ARGB32_Premultiplied);
        ring.setDevicePixelRatio(dpr);
        ring.fill(Qt::transparent);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const int edge = std::min({x, y, width - 1 - x, height - 1 - y});
                if (edge < w && !nearGlyph(x, y)) {
                    ring.setPixel(x, y, edge < (w + 1) / 2 ? outer : inner);
                }
            }
        }
        painter->drawImage(row.rect.topLeft(), ring);
    }

    int itemHeight_;
    DisplayScale scale_;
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
    const DisplayScale scale = DisplayScale::Of(parent);
    setItemDelegate(new ItemDelegate(this, scale(itemHeight), scale));
    if (!scale.IsOne()) {
        setIconSize(scale(QSize(kDesignIconSize, kDesignIconSize)));
    }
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
    } catch (const services::FileError&) {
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
        if (!sinceLastKey_.isValid() || sinceLastKey_.elapsed() >= typingIntervalMs_) {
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

} // namespace controls
