// SPDX-License-Identifier: MIT
#include "TForm.h"

#include "TApplication.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QPalette>

#include <algorithm>

namespace controls {

TForm::TForm(const QString& caption, const QColor& color, const QFont& designFont, int clientWidth,
             int clientHeight)
    : scale_(DisplayScale::ForScreen(screen(), designFont))
{
    TApplication::SetMainForm(this);
    setWindowTitle(caption);
    setFont(scale_.FormFont());
    QPalette colors = palette();
    colors.setColor(QPalette::Window, color);
    setPalette(colors);
    setAutoFillBackground(true);
    resize(scale_(QSize(clientWidth, clientHeight)));
}

void TForm::closeEvent(QCloseEvent* event)
{
    RunHandler(OnClose);
    event->accept();
}

QColor ColorFromValue(int value)
{
    return {value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF};
}

QFont FontWithCharacterHeight(const QString& family, int pixels, bool bold)
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QFont FontWithCellHeight(const QString& family, int pixels, bool bold)
{
    QFont font = FontWithCharacterHeight(family, pixels, bold);
    const int cell = QFontMetrics(font).height();
    if (cell <= pixels || pixels <= 1) {
        return font;
    }
    // Cells grow in step with the size, so one measurement points close to the answer; the
    // sizes next to it are checked, instead of loading every size on the way down.
    const auto cellAt = [&font](int size) {
        font.setPixelSize(size);
        return QFontMetrics(font).height();
    };
    int size = std::clamp(pixels * pixels / cell, 1, pixels - 1);
    while (size + 1 < pixels && cellAt(size + 1) <= pixels) {
        ++size;
    }
    while (size > 1 && cellAt(size) > pixels) {
        --size;
    }
    font.setPixelSize(size);
    return font;
}

} // namespace controls
