// SPDX-License-Identifier: MIT
#include "ReadProgress.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace maker {
namespace {

// Long enough for an ordinary list to be read before anything shows, short enough to be seen
// at once when a read takes time.
constexpr int kShowAfterMs = 300;
constexpr int kSteps = 1000;

} // namespace

ReadProgress::ReadProgress(QWidget* escapeIn, QWidget* parent)
    : QWidget(parent), label_(new QLabel), bar_(new QProgressBar),
      cancel_(new QPushButton(QStringLiteral("Отменить"))),
      escape_(new QShortcut(QKeySequence(Qt::Key_Escape), escapeIn)), delay_(new QTimer(this))
{
    setObjectName(QStringLiteral("readProgress"));
    bar_->setObjectName(QStringLiteral("readProgressBar"));
    bar_->setAccessibleName(QStringLiteral("Прочитано"));
    bar_->setRange(0, kSteps);
    bar_->setMaximumWidth(200);
    cancel_->setObjectName(QStringLiteral("cancelRead"));
    cancel_->setToolTip(QStringLiteral("Остановить чтение (Esc)"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label_);
    layout->addWidget(bar_);
    layout->addWidget(cancel_);
    escape_->setContext(Qt::WindowShortcut);
    escape_->setEnabled(false);
    connect(cancel_, &QPushButton::clicked, this, &ReadProgress::cancelRequested);
    connect(escape_, &QShortcut::activated, this, &ReadProgress::cancelRequested);
    delay_->setSingleShot(true);
    delay_->setInterval(kShowAfterMs);
    connect(delay_, &QTimer::timeout, this, [this] {
        setVisible(true);
        // The rest of the window waits for the read: the keys go to the one thing that answers.
        cancel_->setFocus();
    });
    setVisible(false);
}

void ReadProgress::Begin(const QString& file)
{
    label_->setText(QStringLiteral("Читается «%1»…").arg(file));
    bar_->setValue(0);
    escape_->setEnabled(true);
    delay_->start();
}

void ReadProgress::Show(double share)
{
    bar_->setValue(static_cast<int>(std::lround(std::clamp(share, 0.0, 1.0) * kSteps)));
}

void ReadProgress::End()
{
    delay_->stop();
    escape_->setEnabled(false);
    setVisible(false);
}

} // namespace maker
