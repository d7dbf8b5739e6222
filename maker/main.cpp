// SPDX-License-Identifier: MIT
#include "KalvoroVersion.h"
#include "maker/DialogQuestions.h"
#include "maker/MakerWindow.h"
#include "maker/QtTranslation.h"
#include "maker/StartArguments.h"

#include <QApplication>
#include <QDirIterator>
#include <QIcon>
#include <QString>

#include <iostream>
#include <string>
#include <vector>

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
    // Read before the application object, which needs a display and would take "-h" or a file
    // named like one of its options for itself.
    const maker::StartArguments arguments =
        maker::ReadStartArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (arguments.action != maker::StartAction::OpenWindow) {
        return maker::AnswerWithoutWindow(arguments, std::cout, std::cerr);
    }
    std::vector<std::string> qtArguments{argv[0]};
    qtArguments.insert(qtArguments.end(), arguments.qtOptions.begin(), arguments.qtOptions.end());
    std::vector<char*> qtArgv;
    for (std::string& argument : qtArguments) {
        qtArgv.push_back(argument.data());
    }
    qtArgv.push_back(nullptr);
    int qtArgc = static_cast<int>(qtArguments.size());

    QApplication application(qtArgc, qtArgv.data());
    QApplication::setApplicationName(QStringLiteral("kalvoro-maker"));
    QApplication::setApplicationVersion(QStringLiteral(KALVORO_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("org.kalvoro.Maker"));
    maker::InstallQtTranslation();
    // The theme's when it has one (its scalable picture draws every size); a system installed
    // without recommends has no hicolor index.theme, and then the built-in pictures show.
    QApplication::setWindowIcon(
        QIcon::fromTheme(QStringLiteral("org.kalvoro.Kalvoro"), builtInIcon()));

    maker::DialogQuestions questions;
    maker::MakerWindow window(questions);
    window.show();
    if (arguments.file) {
        window.OpenFile(QString::fromLocal8Bit(*arguments.file));
    }
    return QApplication::exec();
}
