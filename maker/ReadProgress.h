// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class QShortcut;
class QTimer;

namespace maker {

// What the status line shows while a list is read: which file, how far, and a button (and
// Escape) to stop it. It shows only once a read has lasted a moment, so that a small list's read
// does not flash it.
class ReadProgress : public QWidget {
    Q_OBJECT
public:
    // escapeIn: the window in which Escape cancels while a read runs.
    explicit ReadProgress(QWidget* escapeIn, QWidget* parent = nullptr);

    void Begin(const QString& file);
    // share: 0 to 1.
    void Show(double share);
    void End();

    QProgressBar* Bar() const { return bar_; }
    QPushButton* CancelButton() const { return cancel_; }

signals:
    void cancelRequested();

private:
    QLabel* label_;
    QProgressBar* bar_;
    QPushButton* cancel_;
    QShortcut* escape_;
    QTimer* delay_;
};

} // namespace maker
