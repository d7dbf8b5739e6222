// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QWidget>

namespace controls {

// An opaque area of one colour with a raised one-pixel bevel.
class TPanel : public QWidget {
public:
    TPanel(QWidget* parent, const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
};

} // namespace controls
