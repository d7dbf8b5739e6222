// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QRect>

class QPainter;

namespace controls {

// The keyboard focus mark that buttons and lists share: a solid ring two pixels wide, drawn
// just inside the control's edge in the control's own text colour, so it keeps a strong
// contrast against the face or base it lies on whatever the system colours are.
inline constexpr int kFocusRingWidth = 2;
inline constexpr int kFocusRingInset = 2;

// Draws the ring along the inside of outer, kFocusRingInset pixels in from its edge.
void DrawFocusRing(QPainter& painter, const QRect& outer, const QColor& color);

// How far apart two opaque colours are for the eye, from 1 (the same) to 21 (black on white),
// as accessibility guidelines measure it; 3 is what a focus mark needs.
double ContrastRatio(const QColor& a, const QColor& b);

} // namespace controls
