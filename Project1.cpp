// SPDX-License-Identifier: MIT
// Start-up: the application, the one window, the event loop. Nothing is read from the command
// line and nothing is saved.

#include "KalvoroVersion.h"
#include "app/FontConfigWarmUp.h"
#include "controls/TApplication.h"
#include "controls/TListBox.h"
#include "window/Unit1.h"

#include <QDir>
#include <QGuiApplication>

#include <cerrno>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string currentFolder()
{
    std::vector<char> buffer(4096);
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) {
            // Gone or unreadable: the lists start empty, as in any folder they cannot read.
            return controls::NativeFolderPath(QDir::currentPath());
        }
        buffer.resize(2 * buffer.size());
    }
    return buffer.data();
}

} // namespace

int main(int argc, char** argv)
{
    const app::FontConfigWarmUp fonts;
    // What desktops read to match the window to its menu entry and icon; no title is set.
    QCoreApplication::setApplicationName(QStringLiteral("kalvoro"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KALVORO_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.kalvoro.Kalvoro"));
    controls::TApplication application(argc, argv);
    // The current folder as its bytes: its name need not be UTF-8.
    window::TForm1 form(currentFolder());
    form.show();
    return application.exec();
}
