// SPDX-License-Identifier: MIT
#include "TLabel.h"

#include "Accelerators.h"

#include <QAccessible>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace controls {

namespace {

// The most a paint or a turn of the event loop spends finding lines: a long caption is then
// drawn a little later, and the window answers meanwhile.
constexpr std::chrono::milliseconds kLayoutSlice(25);

} // namespace

TLabel::TLabel(QWidget* parent) : QWidget(parent)
{
    layoutTimer_.setSingleShot(true);
    layoutTimer_.setInterval(0);
    connect(&layoutTimer_, &QTimer::timeout, this, [this] { layOutMore(); });
}

QString TLabel::ShownText() const
{
    return PlainCaption(caption_);
}

void TLabel::SetCaption(const QString& caption)
{
    const QString before = ShownText();
    caption_ = caption;
    lines_.reset();
    if (!isHidden()) {
        exposedTextChanged(before, ShownText());
    }
    // Announced even when unchanged: the next card may ask the same word again.
    if (isVisible()) {
        shownTextChanged();
    }
    update();
}

void TLabel::setVisible(bool visible)
{
    // Only a label the program hid and shows again: not one that appears with its window,
    // whose opening screen readers present on their own.
    const bool wasHidden = isHidden();
    const bool hiddenByProgram = testAttribute(Qt::WA_WState_ExplicitShowHide) && wasHidden;
    QWidget::setVisible(visible);
    if (wasHidden != isHidden()) {
        exposedTextChanged(wasHidden ? QString() : ShownText(),
                           wasHidden ? ShownText() : QString());
    }
    if (hiddenByProgram && isVisible()) {
        shownTextChanged();
    }
}

void TLabel::exposedTextChanged(const QString& before, const QString& after)
{
    // A screen reader reads the label's text as its name and through its text interface; a
    // hidden label has neither, so the answer cannot be read before it is revealed.
    setAccessibleName(after);
    if (after != before) {
        QAccessibleTextUpdateEvent event(this, 0, before, after);
        QAccessible::updateAccessibility(&event);
    }
}

void TLabel::shownTextChanged()
{
    if (OnShownTextChanged) {
        OnShownTextChanged(ShownText());
    }
}

void TLabel::SetFontColor(const QColor& color)
{
    fontColor_ = color;
    update();
}

void TLabel::SetTransparent(bool transparent, const QColor& background)
{
    transparent_ = transparent;
    background_ = background;
    update();
}

CaptionLines& TLabel::lines()
{
    if (!lines_ || lines_->Font() != font() || lines_->Width() != width()) {
        lines_ = std::make_unique<CaptionLines>(caption_, font(), width());
    }
    return *lines_;
}

void TLabel::layOutMore()
{
    if (lines().Advance(kLayoutSlice)) {
        update();
    } else {
        layoutTimer_.start();
    }
}

void TLabel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange) {
        lines_.reset();
    }
    QWidget::changeEvent(event);
}

void TLabel::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (!transparent_) {
        painter.fillRect(rect(), background_);
    }
    painter.setPen(fontColor_);

    CaptionLines& found = lines();
    if (!found.Advance(kLayoutSlice)) {
        layoutTimer_.start();
        return;
    }
    // Centred vertically; a block taller than the label loses as much at the top as below.
    const QPointF origin(0, std::floor((height() - found.Height()) / 2));
    const QRect area = event->rect();
    found.Draw(painter, origin, area.top(), area.bottom() + 1);
}

} // namespace controls
