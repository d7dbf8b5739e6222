// SPDX-License-Identifier: MIT
#include "TForm.h"

#include "TApplication.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QPalette>

namespace platform {

TForm::TForm(const QString& caption, const QColor& color, int clientWidth, int clientHeight)
{
    setWindowTitle(caption);
    // Only the Window colour is replaced; the other colours stay those of the application palette.
    QPalette colors = palette();
    colors.setColor(QPalette::Window, color);
    setPalette(colors);
    // Without this, the Window colour may not be painted behind the form.
    setAutoFillBackground(true);
    resize(clientWidth, clientHeight);
}

void TForm::closeEvent(QCloseEvent* event)
{
    RunHandler(OnClose);
    // The close goes ahead even when OnClose throws, because RunHandler catches the exception and
    // shows it.
    event->accept();
}

QColor ColorFromValue(int value)
{
    // The low byte is red: 0x0000FF gives (255, 0, 0) and 0xFF0000 gives (0, 0, 255).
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
    // The pixel size drops one step at a time until a whole line fits. For example, a request of
    // 16 whose line height is 19 is retried at 15, 14 and so on, stopping at size 1.
    while (font.pixelSize() > 1 && QFontMetrics(font).height() > pixels) {
        font.setPixelSize(font.pixelSize() - 1);
    }
    return font;
}

} // namespace platform
