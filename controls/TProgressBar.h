// SPDX-License-Identifier: MIT
#pragma once

#include "services/ProgressRange.h"

#include <QProgressBar>

namespace controls {

// A progress bar from 0 to its maximum that keeps its position within the range. Drawn by
// hand: a maximum of 0 is a plain empty bar here, not Qt's busy animation.
class TProgressBar : public QProgressBar {
public:
    explicit TProgressBar(QWidget* parent);

    void SetPosition(int position);
    // A maximum below 0 throws PropertyOutOfRange and changes nothing.
    void SetMax(int max);
    void StepBy(int step);

    // What assistive technology reads as the bar's value, in words ("card 2 of 5"); the bar
    // itself shows no text.
    void SetValueText(const QString& text);

    int Position() const { return range_.Position(); }
    int Max() const { return range_.Max(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void sync();

    services::ProgressRange range_;
};

} // namespace controls
