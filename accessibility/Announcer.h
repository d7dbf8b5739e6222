// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QWidget>

#include <utility>
#include <vector>

namespace accessibility {

// Tells assistive technology what a handler changed on screen, without moving the focus: an
// invisible notification that appears, named after the new texts, once the handler is done.
// Screen readers speak a notification when it appears; they ignore text changes on labels
// that do not have the focus.
class Announcer final : public QWidget {
    Q_OBJECT

public:
    explicit Announcer(QWidget* parent);

    // Queues the text a source now shows. A source that changes twice in one handler is
    // announced once, with its last text; the sources are announced in the order they changed.
    void Say(const QObject* source, const QString& text);

protected:
    void paintEvent(QPaintEvent*) override {}

private:
    void announce();

    std::vector<std::pair<const QObject*, QString>> pending_;
};

} // namespace accessibility
