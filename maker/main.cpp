// SPDX-License-Identifier: MIT
#include "KalvoroVersion.h"
#include "maker/DialogQuestions.h"
#include "maker/MakerWindow.h"

#include <QApplication>
#include <QDirIterator>
#include <QIcon>
#include <QStringList>

#include <cstdio>

namespace {

// The menu's icon in every size built into the program (CMakeLists.txt lists them).
QIcon builtInIcon()
{
    QIcon icon;
    QDirIterator pictures(QStringLiteral(":/icon"), QDir::Files, QDirIterator::Subdirectories);
    while (pictures.hasNext()) {
        icon.addFile(pictures.next());
    }
    return icon;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kalvoro-maker"));
    QApplication::setApplicationVersion(QStringLiteral(KALVORO_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("org.kalvoro.Maker"));
    // The theme's when it has one (its scalable picture draws every size); a system installed
    // without recommends has no hicolor index.theme, and then the built-in pictures show.
    QApplication::setWindowIcon(
        QIcon::fromTheme(QStringLiteral("org.kalvoro.Kalvoro"), builtInIcon()));

    const QStringList args = QApplication::arguments().mid(1);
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
    if (args.size() > 1) {
        std::fputs("kalvoro-maker: ошибка: можно открыть только один файл\n"
                   "Использование: kalvoro-maker [ФАЙЛ]\n",
                   stderr);
        return 2;
    }

    maker::DialogQuestions questions;
    maker::MakerWindow window(questions);
    window.show();
    if (!args.isEmpty()) {
        window.OpenFile(args.front());
    }
    return QApplication::exec();
}
