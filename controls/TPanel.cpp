// SPDX-License-Identifier: MIT
#include "TPanel.h"

#include <QPainter>

namespace controls {
namespace {

const QColor kBevelLight(255, 255, 255);
const QColor kBevelShadow(160, 160, 160);

} // namespace

TPanel::TPanel(QWidget* parent, const QColor& color) : QWidget(parent), color_(color)
{
    // Every pixel is painted below, so Qt skips clearing the background.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int right = width() - 1;
    const int bottom = height() - 1;
    painter.fillRect(rect(), color_);
    painter.setPen(kBevelLight);
    painter.drawLine(0, 0, right - 1, 0);
    painter.drawLine(0, 0, 0, bottom - 1);
    // Drawn last and full length, the shadow takes the top-right and bottom-left corners: at width
    // 10 the light top line ends at x 8.
    painter.setPen(kBevelShadow);
    painter.drawLine(0, bottom, right, bottom);
    painter.drawLine(right, 0, right, bottom);
}

} // namespace controls
