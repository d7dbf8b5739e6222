// SPDX-License-Identifier: MIT
#include "TProgressBar.h"

#include <QPainter>

namespace controls {
namespace {

const QColor kTrack(230, 230, 230);
const QColor kBorder(188, 188, 188);
const QColor kChunk(6, 176, 37);

} // namespace

TProgressBar::TProgressBar(QWidget* parent) : QProgressBar(parent)
{
    setTextVisible(false);
    sync();
}

void TProgressBar::SetPosition(int position)
{
    range_.SetPosition(position);
    sync();
}

void TProgressBar::SetMax(int max)
{
    range_.SetMax(max);
    sync();
}

void TProgressBar::StepBy(int step)
{
    range_.StepBy(step);
    sync();
}

void TProgressBar::SetValueText(const QString& text)
{
    // Qt reads the format as the value text, but AT-SPI carries only the description.
    setFormat(text);
    setAccessibleDescription(text);
}

void TProgressBar::sync()
{
    // Kept in step so that accessibility reports the same value the bar shows.
    setRange(0, range_.Max());
    setValue(range_.Position());
    update();
}

void TProgressBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), kTrack);
    if (range_.Max() > 0 && range_.Position() > 0) {
        const QRect inner = rect().adjusted(1, 1, -1, -1);
        const int filled = static_cast<int>(static_cast<long long>(inner.width()) *
                                            range_.Position() / range_.Max());
        painter.fillRect(QRect(inner.left(), inner.top(), filled, inner.height()), kChunk);
    }
    painter.setPen(kBorder);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace controls
