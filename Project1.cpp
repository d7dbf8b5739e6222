// SPDX-License-Identifier: MIT
// Start-up: the application, the one window, the event loop. Nothing is read from the command
// line and nothing is saved.

#include "platform/TApplication.h"
#include "window/Unit1.h"

#include <QDir>

int main(int argc, char** argv)
{
    platform::TApplication application(argc, argv);
    window::TForm1 form(QDir::currentPath());
    form.show();
    return application.exec();
}
