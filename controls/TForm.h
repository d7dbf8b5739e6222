// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QWidget>

#include <functional>

namespace platform {

// A top-level window of one colour whose client area holds controls at fixed places.
class TForm : public QWidget {
    Q_OBJECT

public:
    TForm(const QString& caption, const QColor& color, int clientWidth, int clientHeight);

    std::function<void()> OnClose;

protected:
    void closeEvent(QCloseEvent* event) override;
};

// A colour as the class library writes it: low byte red, then green, then blue.
QColor ColorFromValue(int value);

// A font whose characters (the em, without internal leading) are this many pixels high.
QFont FontWithCharacterHeight(const QString& family, int pixels, bool bold);
// A font whose cells (ascent plus descent) are at most this many pixels high.
QFont FontWithCellHeight(const QString& family, int pixels, bool bold);

} // namespace platform
