// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>
#include <QString>

#include <exception>
#include <functional>

namespace platform {

// The application object: runs the event loop and shows any exception that a handler lets
// escape in the standard error box, after which the loop goes on.
class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);

    // Replaces the modal box, for tests: receives the title and text the box would show.
    using ErrorBoxHook = std::function<void(const QString& title, const QString& text)>;
    static void SetErrorBoxHook(ErrorBoxHook hook);

    static void ShowException(const std::exception& error);

    bool notify(QObject* receiver, QEvent* event) override;
};

// Runs one event handler; an exception it throws goes to the error box instead of into Qt.
void RunHandler(const std::function<void()>& handler);

} // namespace platform
