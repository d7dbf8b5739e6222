// SPDX-License-Identifier: MIT
#include "WindowFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>

namespace {

using namespace testing_support;

// The real box, not the recorder: what it is tied to decides whether the window manager or the
// compositor can put the main window over it.
class ErrorBoxTest : public WindowTest {
protected:
    ErrorBoxTest() { controls::TApplication::SetErrorBoxHook({}); }

    struct Seen {
        bool shown = false;
        QWidget* parent = nullptr;
        QWindow* transientParent = nullptr;
        bool modal = false;
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        Qt::TextFormat format = Qt::AutoText;
        QStringList buttons;
    };

    // Reads the box as soon as it is up, then presses its one button.
    void readTheBoxWhenItShows()
    {
        QTimer::singleShot(0, [this] { poll(); });
    }

    Seen seen;

private:
    void poll()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            QTimer::singleShot(10, [this] { poll(); });
            return;
        }
        seen.shown = true;
        seen.parent = box->parentWidget();
        seen.transientParent = box->windowHandle()->transientParent();
        seen.modal = box->isModal();
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        seen.format = box->textFormat();
        for (QAbstractButton* button : box->buttons()) {
            seen.buttons.append(button->text());
        }
        box->button(QMessageBox::Ok)->click();
    }
};

TEST_F(ErrorBoxTest, IsTheMainWindowsOwnModalDialog)
{
    writeDeck("three.vuv", "Small", {{"cat", "кошка"}, {"dog", "собака"}});
    const auto doomed = writeDeck("doomed.vuv", "Gone", {{"a", "b"}});
    start();
    openChooser();
    clickFile("three.vuv");
    const QString question = label1();
    openChooser();
    std::filesystem::remove(doomed);
    readTheBoxWhenItShows();
    clickFile("doomed.vuv");

    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.parent, form.get());
    EXPECT_EQ(seen.transientParent, form->windowHandle());
    EXPECT_TRUE(seen.modal);
    EXPECT_EQ(seen.title, QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    EXPECT_EQ(seen.text, "The specified file was not found");
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    EXPECT_EQ(seen.format, Qt::PlainText);
    EXPECT_EQ(seen.buttons, QStringList{"OK"});

    // Afterwards the state is what the load left: the path shown, the deck going on.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(label1(), QString::fromStdString(doomed.string()));
    EXPECT_FALSE(chooserShown());
    EXPECT_EQ(form->Button3->text(), "<Small>");
    click(form->Button2);
    EXPECT_TRUE(label1() == "кошка" || label1() == "собака") << label1().toStdString();
    EXPECT_NE(label1(), question);
}

} // namespace
