// SPDX-License-Identifier: MIT
#include "TApplication.h"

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

} // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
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
