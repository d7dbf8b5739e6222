// SPDX-License-Identifier: MIT
// The yardstick for start-up: an empty Qt 6 window of Kalvoro's size, nothing else.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.resize(441, 611);
    window.show();
    return application.exec();
}
