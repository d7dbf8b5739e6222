// SPDX-License-Identifier: MIT
#include "FocusRing.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace controls {

// The ring is four filled strips (top, bottom, left, right), each kFocusRingWidth thick, and the
// corners are painted twice.
void DrawFocusRing(QPainter& painter, const QRect& outer, const QColor& color)
{
    const QRect ring =
        outer.adjusted(kFocusRingInset, kFocusRingInset, -kFocusRingInset, -kFocusRingInset);
    // A ring thinner than two strip widths is not drawn, so opposite strips never cross. A 10×10
    // control gives a 6×6 ring, which is drawn.
    if (ring.width() < 2 * kFocusRingWidth || ring.height() < 2 * kFocusRingWidth) {
        return;
    }
    const int w = kFocusRingWidth;
    painter.fillRect(QRect(ring.left(), ring.top(), ring.width(), w), color);
    // QRect::bottom() is top + height - 1, so this strip covers exactly the last w rows.
    painter.fillRect(QRect(ring.left(), ring.bottom() - w + 1, ring.width(), w), color);
    painter.fillRect(QRect(ring.left(), ring.top(), w, ring.height()), color);
    painter.fillRect(QRect(ring.right() - w + 1, ring.top(), w, ring.height()), color);
}

// Each sRGB channel is linearised and weighted into a luminance. The ratio is (lighter + 0.05) /
// (darker + 0.05): white on black gives 1.05 / 0.05 = 21. Alpha is ignored.
double ContrastRatio(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace controls
