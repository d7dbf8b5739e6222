// SPDX-License-Identifier: MIT
#pragma once

#include <QPushButton>

#include <functional>

namespace controls {

// A push button whose caption follows the '&' accelerator rule; Space and Enter press it
// while it has the focus, which a ring two pixels wide shows.
class TButton : public QPushButton {
    Q_OBJECT

public:
    explicit TButton(QWidget* parent);

    void SetCaption(const QString& caption);

    std::function<void()> OnClick;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace controls
