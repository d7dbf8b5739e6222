// SPDX-License-Identifier: MIT
#include "TApplication.h"

#include <QByteArray>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>

#include <new>
#include <utility>

namespace controls {
namespace {

TApplication::ErrorBoxHook& errorBoxHook()
{
    static TApplication::ErrorBoxHook hook;
    return hook;
}

QPointer<QWidget>& mainForm()
{
    static QPointer<QWidget> form;
    return form;
}

void showErrorBox(const QString& text)
{
    // The taskbar and the box's title show the program file's name; no title is set.
    const QString title = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    if (errorBoxHook()) {
        errorBoxHook()(title, text);
        return;
    }
    // The main form's own dialog: the window manager or compositor keeps it above that form,
    // which it blocks, so it cannot get lost behind it.
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, mainForm());
    // Messages carry paths and card text: never let them be read as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// With no session bus, the accessibility bridge's first look for one makes D-Bus start a bus
// of its own (dbus-launch), which outlives the program. Without a bus no screen reader can be
// listening, so there is nothing to start: the address says there is none, and the bridge
// stays quiet. A real bus, named or at its usual place, is left to be found as always.
int& withoutBusAutolaunch(int& argc)
{
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") &&
        qEnvironmentVariableIsEmpty("AT_SPI_BUS_ADDRESS")) {
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        if (runtime.isEmpty() || !QFileInfo::exists(QString::fromLocal8Bit(runtime + "/bus"))) {
            qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
        }
    }
    return argc;
}

} // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(withoutBusAutolaunch(argc), argv)
{
    // One look on every desktop, so what the window shows is what was designed; only buttons
    // and lists keep the system's colours, so a dark or high-contrast scheme reaches them.
    setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Until a palette is set, the application's is the platform theme's, with what it lacks
    // taken from the style.
    setPalette(DesignPalette(style()->standardPalette(), palette()));
}

void TApplication::SetMainForm(QWidget* form)
{
    if (mainForm().isNull()) {
        mainForm() = form;
    }
}

QWidget* TApplication::MainForm()
{
    return mainForm();
}

QPalette TApplication::DesignPalette(const QPalette& standard, const QPalette& system)
{
    QPalette colors = standard;
    for (const QPalette::ColorRole role :
         {QPalette::Button, QPalette::ButtonText, QPalette::Base, QPalette::AlternateBase,
          QPalette::Text, QPalette::Highlight, QPalette::HighlightedText}) {
        for (const QPalette::ColorGroup group :
             {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            colors.setBrush(group, role, system.brush(group, role));
        }
    }
    return colors;
}

void TApplication::SetErrorBoxHook(ErrorBoxHook hook)
{
    errorBoxHook() = std::move(hook);
}

void TApplication::ShowException(const std::exception& error)
{
    // The library's own words for running out of memory are English; a load says it with the
    // file's name, any other handler as plainly.
    if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) {
        showErrorBox(QStringLiteral("недостаточно памяти"));
        return;
    }
    showErrorBox(QString::fromUtf8(error.what()));
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    // Handlers run through RunHandler; this is the last line, so nothing reaches the loop.
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowException(error);
    }
    return false;
}

void RunHandler(const std::function<void()>& handler)
{
    if (!handler) {
        return;
    }
    try {
        handler();
    } catch (const std::exception& error) {
        TApplication::ShowException(error);
    }
}

} // namespace controls
