// SPDX-License-Identifier: MIT
#include "TApplication.h"

#include <QByteArray>
#include <QFileInfo>
#include <QMessageBox>
#include <QStyle>
#include <QStyleFactory>

#include <utility>

namespace platform {
namespace {

TApplication::ErrorBoxHook& errorBoxHook()
{
    static TApplication::ErrorBoxHook hook;
    return hook;
}

void showErrorBox(const QString& text)
{
    // The taskbar and the box's title show the program file's name; no title is set.
    const QString title = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    if (errorBoxHook()) {
        errorBoxHook()(title, text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok);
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
    // One look on every desktop, so what the window shows is what was designed.
    setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    setPalette(style()->standardPalette());
}

void TApplication::SetErrorBoxHook(ErrorBoxHook hook)
{
    errorBoxHook() = std::move(hook);
}

void TApplication::ShowException(const std::exception& error)
{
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

} // namespace platform
