// SPDX-License-Identifier: MIT
#pragma once

#include "DisplayScale.h"

#include <QColor>
#include <QWidget>

#include <functional>

namespace controls {

// A top-level window of one colour whose client area holds controls at fixed places, given
// for 96 dots per inch with designFont as the form's font and scaled to the screen (Scale).
// The first form made is the application's main form, which owns the error box.
class TForm : public QWidget {
    Q_OBJECT

public:
    TForm(const QString& caption, const QColor& color, const QFont& designFont, int clientWidth,
          int clientHeight);

    const DisplayScale& Scale() const { return scale_; }

    std::function<void()> OnClose;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    DisplayScale scale_;
};

// A colour as the class library writes it: low byte red, then green, then blue.
QColor ColorFromValue(int value);

// A font whose characters (the em, without internal leading) are this many pixels high.
QFont FontWithCharacterHeight(const QString& family, int pixels, bool bold);
// A font whose cells (ascent plus descent) are at most this many pixels high.
QFont FontWithCellHeight(const QString& family, int pixels, bool bold);

} // namespace controls
