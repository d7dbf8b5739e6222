// SPDX-License-Identifier: MIT
// The real window on a temporary folder, with a load that fails as it does for a file removed
// after it was listed, so that the real error box comes up. Prints "form ID box ID" (the native
// window ids) once the box is on screen, then waits to be ended.
#include "controls/TApplication.h"
#include "window/Unit1.h"

#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

void printWhenTheBoxShows(const window::TForm1& form)
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible() || !QTest::qWaitForWindowExposed(box, 100)) {
        QTimer::singleShot(50, [&form] { printWhenTheBoxShows(form); });
        return;
    }
    std::printf("form %llu box %llu\n", static_cast<unsigned long long>(form.winId()),
                static_cast<unsigned long long>(box->winId()));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication::setDesktopFileName(QStringLiteral("org.kalvoro.Kalvoro"));
    controls::TApplication application(argc, argv);
    QTemporaryDir folder;
    const QString deck = folder.filePath(QStringLiteral("gone.vuv"));
    QFile file(deck);
    if (!folder.isValid() || !file.open(QIODevice::WriteOnly)) {
        return 1;
    }
    file.close();
    window::TForm1 form(folder.path());
    form.show();
    QTimer::singleShot(0, [&form, &deck] {
        if (!QTest::qWaitForWindowExposed(&form)) {
            QApplication::exit(1);
            return;
        }
        form.Button3->click();
        QFile::remove(deck);
        QTimer::singleShot(0, [&form] { printWhenTheBoxShows(form); });
        QListWidgetItem* entry = form.FileListBox1->item(0);
        QTest::mouseClick(form.FileListBox1->viewport(), Qt::LeftButton, {},
                          form.FileListBox1->visualItemRect(entry).center());
    });
    return application.exec();
}
