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
    const QString after = ShownText();
    // A screen reader reads the label's text as its name and through its text interface.
    setAccessibleName(after);
    if (after != before) {
        QAccessibleTextUpdateEvent event(this, 0, before, after);
        QAccessible::updateAccessibility(&event);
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
    const bool hiddenByProgram = testAttribute(Qt::WA_WState_ExplicitShowHide) && isHidden();
    QWidget::setVisible(visible);
    if (hiddenByProgram && isVisible()) {
        shownTextChanged();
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
