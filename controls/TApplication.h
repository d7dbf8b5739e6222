// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>
#include <QPalette>
#include <QString>

#include <exception>
#include <functional>

namespace controls {

// The application object: runs the event loop and shows any exception that a handler lets
// escape in the standard error box, a modal dialog of the main form, after which the loop goes
// on. Memory running out is said in Russian, as every other reason is.
class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);

    // The first form made while no other lives becomes the main form; the others are left be.
    static void SetMainForm(QWidget* form);
    static QWidget* MainForm();

    // The style's own colours, except what the system chooses for buttons and lists: their face
    // and text, the lists' base, text and selection.
    static QPalette DesignPalette(const QPalette& standard, const QPalette& system);

    // Replaces the modal box, for tests: receives the title and text the box would show.
    using ErrorBoxHook = std::function<void(const QString& title, const QString& text)>;
    static void SetErrorBoxHook(ErrorBoxHook hook);

    static void ShowException(const std::exception& error);

    bool notify(QObject* receiver, QEvent* event) override;
};

// Runs one event handler; an exception it throws goes to the error box instead of into Qt.
void RunHandler(const std::function<void()>& handler);

} // namespace controls
