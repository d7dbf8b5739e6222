// SPDX-License-Identifier: MIT
#pragma once

#include <QPixmap>
#include <QWidget>

namespace platform {

// A picture drawn at its own size from the top-left corner; what does not fit is cut off.
class TImage : public QWidget {
public:
    TImage(QWidget* parent, const QPixmap& picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
};

} // namespace platform
