// SPDX-License-Identifier: MIT
// The maker reads on a worker thread: a read can be stopped, and a read that fails, out of memory
// included, leaves the table and its unsaved edits as they were.

#include "ShownMakerWindow.h"
#include "maker/CardTableModel.h"
#include "maker/ImportPanel.h"
#include "maker/MakerWindow.h"
#include "maker/ReadProgress.h"
#include "tests/support/EventualValue.h"
#include "tests/support/QtPrinters.h"

#include <QApplication>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <new>
#include <stdexcept>
#include <thread>

namespace {

using maker::MakerWindow;
using testing_support::Becomes;

// A read that gets half way and waits there until it is cancelled, as a slow file would.
maker::LoadedList halfWayUntilCancelled(const QString&, const reading::ReadingOptions&,
                                        reading::ReadControl& control)
{
    control.Report(1, 2);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!control.Cancelled() && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    throw reading::ReadCancelled();
}

class MakerReadTest : public maker_testing::ShownMakerWindow {
protected:
    void SetUp() override
    {
        ShownMakerWindow::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        // A list with an edit not saved: what a failed read must not take away.
        words = written("words.csv", "Haus;дом\nBaum;дерево\n");
        ASSERT_TRUE(window.OpenFile(words));
        window.Model().EditSide(1, 1, "деревья");
        ASSERT_TRUE(window.IsModified());
        other = written("other.csv", "Katze;кошка\n");
        // The person lets another file or another reading go ahead over the edit.
        questions.unsaved = maker::UnsavedAnswer::Discard;
        questions.readAgain = true;
    }

    QString written(const std::string& name, const std::string& text)
    {
        return QString::fromStdString(dir.WriteFile(name, text).string());
    }

    // The table as the edit left it, the edit still to be undone.
    void expectTheEditedTable()
    {
        ASSERT_EQ(window.Model().rowCount(), 2);
        EXPECT_EQ(window.Model().Rows()[0].first, "Haus");
        EXPECT_EQ(window.Model().Rows()[1].second, "деревья");
        EXPECT_TRUE(window.IsModified());
        EXPECT_TRUE(window.windowTitle().startsWith("words.csv"));
        window.Model().UndoStack().undo();
        EXPECT_EQ(window.Model().Rows()[1].second, "дерево");
    }

    // Runs step from the event loop of the read that start begins, once the read shows.
    void whileReading(const std::function<void()>& start, const std::function<void()>& step)
    {
        QTimer::singleShot(0, &window, [&] {
            maker::ReadProgress* progress = window.Progress();
            shown = Becomes([&] { return progress->isVisible(); }, true);
            barValue = progress->Bar()->value();
            step();
        });
        start();
    }

    QString words;
    QString other;
    ::testing::AssertionResult shown = ::testing::AssertionFailure();
    int barValue = -1;
};

// Each way a person stops a read: the earlier table stays, the status line says so, and a close
// request closes the window once the read has stopped.
TEST_F(MakerReadTest, AReadCanBeStoppedAndTheTableStays)
{
    struct Way {
        const char* name;
        std::function<void(MakerWindow&)> stop;
        bool closes;
    };
    const Way ways[] = {
        {"Escape", [](MakerWindow& w) { QTest::keyClick(&w, Qt::Key_Escape); }, false},
        {"the button",
         [](MakerWindow& w) { QTest::mouseClick(w.Progress()->CancelButton(), Qt::LeftButton); },
         false},
        {"a close request", [](MakerWindow& w) { w.close(); }, true},
    };
    window.SetListReader(halfWayUntilCancelled);
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        const int asked = questions.askedAboutEdits;
        bool opened = true;
        bool newListStarted = true;
        bool dropTaken = true;
        whileReading([&] { opened = window.OpenFile(other); },
                     [&] {
                         // The window takes no edits and no other file meanwhile, by keys or
                         // a drop either.
                         QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
                         newListStarted = window.Model().rowCount() != 2;
                         QMimeData data;
                         data.setUrls({QUrl::fromLocalFile(words)});
                         QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data,
                                               Qt::LeftButton, {});
                         QApplication::sendEvent(&window, &enter);
                         dropTaken = enter.isAccepted();
                         way.stop(window);
                     });
        EXPECT_FALSE(opened);
        EXPECT_TRUE(shown);
        EXPECT_EQ(barValue, window.Progress()->Bar()->maximum() / 2);
        EXPECT_FALSE(newListStarted);
        EXPECT_FALSE(dropTaken);
        EXPECT_FALSE(window.Progress()->isVisible());
        ASSERT_EQ(window.Model().rowCount(), 2);
        EXPECT_EQ(window.Model().Rows()[1].second, "деревья");
        EXPECT_TRUE(window.IsModified());
        EXPECT_EQ(window.statusBar()->currentMessage(),
                  "Чтение «other.csv» отменено: в таблице то, что было");
        if (way.closes) {
            // Closing asks about the unsaved edits as ever, after the question before the read.
            EXPECT_TRUE(Becomes([&] { return window.isVisible(); }, false));
            EXPECT_EQ(questions.askedAboutEdits, asked + 2);
        } else {
            EXPECT_TRUE(window.isVisible());
            EXPECT_TRUE(window.centralWidget()->isEnabled());
        }
    }
}

TEST_F(MakerReadTest, ASettingsChangeCanBeStoppedAndThePanelShowsTheTablesSettings)
{
    QComboBox* format = window.Panel()->Format();
    const QString shownFormat = format->currentText();
    window.SetListReader(halfWayUntilCancelled);
    whileReading(
        [&] {
            format->setFocus();
            QTest::keyClick(format, Qt::Key_End);
        },
        [&] { QTest::keyClick(&window, Qt::Key_Escape); });
    EXPECT_TRUE(shown);
    EXPECT_EQ(format->currentText(), shownFormat);
    EXPECT_EQ(window.statusBar()->currentMessage(),
              "Чтение «words.csv» отменено: в таблице то, что было");
    EXPECT_TRUE(format->hasFocus());
    expectTheEditedTable();
}

// Whatever a read throws ends in a box in Russian, opening another file and reading again with
// other settings alike; the earlier table and its edit stay.
TEST_F(MakerReadTest, AFailedReadKeepsTheTableAndItsEdits)
{
    struct Failure {
        const char* name;
        std::function<void()> fail;
        QString reason;
    };
    const Failure failures[] = {
        {"out of memory", [] { throw std::bad_alloc(); },
         QStringLiteral("недостаточно памяти, чтобы его прочитать")},
        {"another exception", [] { throw std::runtime_error("vector::_M_range_check"); },
         QStringLiteral("при чтении случилась непредвиденная ошибка")},
    };
    QComboBox* format = window.Panel()->Format();
    const QString shownFormat = format->currentText();
    for (const Failure& failure : failures) {
        for (const bool reread : {false, true}) {
            SCOPED_TRACE(std::string(failure.name) + (reread ? ", read again" : ", another file"));
            questions.problems.clear();
            window.SetListReader([&](const QString&, const reading::ReadingOptions&,
                                     reading::ReadControl&) -> maker::LoadedList {
                failure.fail();
                return {};
            });
            if (reread) {
                QTest::keyClick(format, Qt::Key_End);
            } else {
                EXPECT_FALSE(window.OpenFile(other));
            }
            const QString file = reread ? words : other;
            const QString verb =
                reread ? QStringLiteral("не прочитать") : QStringLiteral("не открыть");
            EXPECT_EQ(questions.problems,
                      QStringList{QStringLiteral("«%1» %2: %3").arg(file, verb, failure.reason)});
            EXPECT_EQ(format->currentText(), shownFormat);
            expectTheEditedTable();
            window.Model().UndoStack().redo();
        }
    }
}

} // namespace
