// SPDX-License-Identifier: MIT
// The yardstick for the time to the first text: the smallest Qt 6 program that shows
// Kalvoro's welcome text in its font and colours, in a window of its size.

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QPalette>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QLabel label(QStringLiteral("Kalvoro - программа для запоминания слов иностранного языка."));
    label.setWindowTitle(QStringLiteral("Bare label"));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(32);
    font.setBold(true);
    label.setFont(font);
    QPalette colors = label.palette();
    colors.setColor(QPalette::Window, QColor(122, 49, 0));
    colors.setColor(QPalette::WindowText, QColor(255, 255, 0));
    label.setPalette(colors);
    label.setAutoFillBackground(true);
    label.setWordWrap(true);
    label.setAlignment(Qt::AlignCenter);
    label.resize(441, 611);
    label.show();
    return application.exec();
}
