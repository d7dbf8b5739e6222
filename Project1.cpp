// SPDX-License-Identifier: MIT
// Start-up: the application, the one window, the event loop. Nothing is read from the command
// line and nothing is saved.

#include "KalvoroVersion.h"
#include "app/FontConfigWarmUp.h"
#include "controls/TApplication.h"
#include "window/Unit1.h"

#include <QDir>
#include <QGuiApplication>

int main(int argc, char** argv)
{
    const platform::FontConfigWarmUp fonts;
    // What desktops read to match the window to its menu entry and icon; no title is set.
    QCoreApplication::setApplicationName(QStringLiteral("kalvoro"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KALVORO_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.kalvoro.Kalvoro"));
    platform::TApplication application(argc, argv);
    window::TForm1 form(QDir::currentPath());
    form.show();
    return application.exec();
}
