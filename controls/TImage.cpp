// SPDX-License-Identifier: MIT
#include "TImage.h"

#include "DisplayScale.h"

#include <QPainter>

namespace controls {

// Scaled once, by the parent's display scale, so each paint only copies it from the top-left
// corner.
TImage::TImage(QWidget* parent, const QPixmap& picture)
    : QWidget(parent), picture_(ScaledPicture(picture, DisplayScale::Of(parent)))
{}

void TImage::paintEvent(QPaintEvent*)
{
    QPainter(this).drawPixmap(0, 0, picture_);
}

} // namespace controls
