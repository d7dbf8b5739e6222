// SPDX-License-Identifier: MIT
#pragma once

#include <QPixmap>
#include <QWidget>

namespace controls {

// A picture drawn at its own size, times the form's scale, from the top-left corner; what does
// not fit is cut off.
// Assistive technology sees a graphic named by its accessible name.
class TImage : public QWidget {
    Q_OBJECT

public:
    TImage(QWidget* parent, const QPixmap& picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
};

} // namespace controls
