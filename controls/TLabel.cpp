// SPDX-License-Identifier: MIT
#include "TLabel.h"

#include "Accelerators.h"
#include "LabelLayout.h"

#include <QAccessible>
#include <QPainter>

#include <cmath>

namespace platform {

TLabel::TLabel(QWidget* parent) : QWidget(parent) {}

QString TLabel::ShownText() const
{
    return PlainCaption(caption_);
}

void TLabel::SetCaption(const QString& caption)
{
    const QString before = ShownText();
    caption_ = caption;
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

void TLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!transparent_) {
        painter.fillRect(rect(), background_);
    }
    painter.setPen(fontColor_);

    const LabelLayout layout = LayOutCaption(caption_, font(), width());
    // Centred vertically; a block taller than the label loses as much at the top as below.
    const QPointF origin(0, std::floor((height() - layout.height) / 2));
    for (const auto& paragraph : layout.paragraphs) {
        paragraph->draw(&painter, origin);
    }
}

} // namespace platform
