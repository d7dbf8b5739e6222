// SPDX-License-Identifier: MIT
#include "DisplayScale.h"

#include "TForm.h"

#include <QFontMetrics>
#include <QScreen>
#include <QWidget>

#include <cmath>
#include <cstdlib>

namespace controls {

// The product is taken in 64 bits, so value times numerator cannot overflow an int before the
// division. Rounding adds half the divisor's size to the product's size and then puts the sign
// back. For example, MulDiv(13, 120, 96) gives (1560 + 48) / 96 = 16, and MulDiv(-5, 1, 2) gives
// -(5 + 1) / 2 = -3.
int MulDiv(int value, int numerator, int denominator)
{
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = std::llabs(denominator) / 2;
    const bool negative = (product < 0) != (denominator < 0);
    const long long quotient = (std::llabs(product) + half) / std::llabs(denominator);
    return static_cast<int>(negative ? -quotient : quotient);
}

DisplayScale DisplayScale::ForScreen(const QScreen* screen, const QFont& designFont)
{
    DisplayScale scale;
    scale.formFont_ = designFont;
    // When there is no screen, or Qt already scales the pixels, the default scale of one is kept
    // along with the design font.
    if (screen == nullptr || screen->devicePixelRatio() != 1.0) {
        return scale;
    }
    const int dpi = static_cast<int>(std::lround(screen->logicalDotsPerInchY()));
    // A font sized in points reports a pixel size of -1, so it is left unscaled.
    if (dpi == kDesignDpi || dpi <= 0 || designFont.pixelSize() <= 0) {
        return scale;
    }
    // The font keeps its size in points, so its pixels grow with the resolution.
    scale.formFont_.setPixelSize(MulDiv(designFont.pixelSize(), dpi, kDesignDpi));
    // All scaling follows the measured line height, not the pixel size, so IsOne holds only if
    // this height comes out at 13.
    scale.textHeight_ = QFontMetrics(scale.formFont_).height();
    return scale;
}

DisplayScale DisplayScale::Of(const QWidget* widget)
{
    // Only a top-level TForm carries a scale; any other window gets the default scale of one.
    const auto* form = widget != nullptr ? qobject_cast<const TForm*>(widget->window()) : nullptr;
    return form != nullptr ? form->Scale() : DisplayScale();
}

QPixmap ScaledPicture(const QPixmap& picture, const DisplayScale& scale)
{
    if (scale.IsOne()) {
        return picture;
    }
    // Each side is rounded on its own. At text height 16, a 32×20 picture becomes 39×25.
    return picture.scaled(scale(picture.size()), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace controls
