// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QString>

class QScreen;
class QWidget;

namespace controls {

// Multiplies, then divides, rounding half away from zero, as the old platform's layout did.
int MulDiv(int value, int numerator, int denominator);

// The layout is drawn for 96 dots per inch, where the form's font is 13 pixels high. When Qt
// does not scale (device pixel ratio 1) at another resolution, every place, size and font height
// grows with that font's height at the screen's resolution, as the old platform scaled forms.
// Where Qt scales, it already keeps the proportions and this scale is one.
class DisplayScale {
public:
    static constexpr int kDesignDpi = 96;
    static constexpr int kDesignTextHeight = 13;

    DisplayScale() = default;

    // The scale for a form whose font is designFont at 96 dots per inch, on this screen.
    static DisplayScale ForScreen(const QScreen* screen, const QFont& designFont);
    // The scale of the form that holds widget; one outside a form.
    static DisplayScale Of(const QWidget* widget);

    // The form's font at the screen's resolution (designFont where the scale is one).
    QFont FormFont() const { return formFont_; }
    int TextHeight() const { return textHeight_; }
    bool IsOne() const { return textHeight_ == kDesignTextHeight; }

    int operator()(int value) const { return MulDiv(value, textHeight_, kDesignTextHeight); }
    QRect operator()(const QRect& rect) const
    {
        return {(*this)(rect.left()), (*this)(rect.top()), (*this)(rect.width()),
                (*this)(rect.height())};
    }
    QSize operator()(const QSize& size) const
    {
        return {(*this)(size.width()), (*this)(size.height())};
    }

private:
    QFont formFont_;
    int textHeight_ = kDesignTextHeight;
};

// A picture drawn at the scale, smoothed; the same picture where the scale is one.
QPixmap ScaledPicture(const QPixmap& picture, const DisplayScale& scale);

} // namespace controls
