// SPDX-License-Identifier: MIT
#include "DialogQuestions.h"
#include "KalvoroVersion.h"
#include "MakerWindow.h"

#include <QApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kalvoro-maker"));
    QApplication::setApplicationVersion(QStringLiteral(KALVORO_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("org.kalvoro.Maker"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("org.kalvoro.Kalvoro")));

    // mid(1) drops the program's own name, leaving only what was typed after it.
    const QStringList args = QApplication::arguments().mid(1);
    // Looked for anywhere in the arguments, so "--version --help" prints help; both answers end
    // the program with 0 before any window is made.
    if (args.contains(QStringLiteral("--help"))) {
        std::fputs("Использование: kalvoro-maker [ФАЙЛ]\n"
                   "Открывает список слов (CSV, текст с табуляцией) или файл карточек .vuv\n"
                   "в окне, где карточки можно поправить и сохранить для тренажёра Kalvoro.\n",
                   stdout);
        return 0;
    }
    if (args.contains(QStringLiteral("--version"))) {
        std::fputs("kalvoro-maker (Kalvoro) " KALVORO_VERSION "\n", stdout);
        return 0;
    }
    // More than one argument is refused on the error stream with status 2.
    if (args.size() > 1) {
        std::fputs("kalvoro-maker: ошибка: можно открыть только один файл\n"
                   "Использование: kalvoro-maker [ФАЙЛ]\n",
                   stderr);
        return 2;
    }

    // Declared before the window, so it is destroyed after the window.
    maker::DialogQuestions questions;
    maker::MakerWindow window(questions);
    window.show();
    if (!args.isEmpty()) {
        // Opened only after show(), so the window is already on screen while the file is read.
        window.OpenFile(args.front());
    }
    // The event loop runs until the window closes; its return value becomes the exit status.
    return QApplication::exec();
}
