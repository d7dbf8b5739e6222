// SPDX-License-Identifier: MIT
#include "FocusRing.h"

#include <QPainter>

namespace platform {

void DrawFocusRing(QPainter& painter, const QRect& outer, const QColor& color)
{
    const QRect ring =
        outer.adjusted(kFocusRingInset, kFocusRingInset, -kFocusRingInset, -kFocusRingInset);
    if (ring.width() < 2 * kFocusRingWidth || ring.height() < 2 * kFocusRingWidth) {
        return;
    }
    const int w = kFocusRingWidth;
    painter.fillRect(QRect(ring.left(), ring.top(), ring.width(), w), color);
    painter.fillRect(QRect(ring.left(), ring.bottom() - w + 1, ring.width(), w), color);
    painter.fillRect(QRect(ring.left(), ring.top(), w, ring.height()), color);
    painter.fillRect(QRect(ring.right() - w + 1, ring.top(), w, ring.height()), color);
}

} // namespace platform
