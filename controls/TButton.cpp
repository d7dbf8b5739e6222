// SPDX-License-Identifier: MIT
#include "TButton.h"

#include "FocusRing.h"
#include "TApplication.h"

#include <QKeyEvent>
#include <QPainter>

namespace controls {

TButton::TButton(QWidget* parent) : QPushButton(parent)
{
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { RunHandler(OnClick); });
}

void TButton::SetCaption(const QString& caption)
{
    // QPushButton already reads '&' as an accelerator mark and "&&" as one '&', and gives
    // screen readers the caption without the marks.
    setText(caption);
}

void TButton::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void TButton::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    if (hasFocus()) {
        QPainter painter(this);
        // The caption's colour on the button's face: the system keeps that pair readable.
        DrawFocusRing(painter, rect(), palette().color(QPalette::ButtonText));
    }
}

} // namespace controls
