// SPDX-License-Identifier: MIT
#include "maker/MakerWindow.h"

#include "ProblemTexts.h"
#include "ShownMakerWindow.h"
#include "accessibility/Announcer.h"
#include "deck/CardFileReader.h"
#include "maker/CardTableModel.h"
#include "maker/ImportPanel.h"
#include "maker/QtTranslation.h"
#include "tests/support/EventualValue.h"
#include "tests/support/PeerFiles.h"
#include "tests/support/RecordingDisplay.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QTranslator>
#include <QUrl>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

namespace {

using maker::MakerWindow;
using maker_testing::ProblemSpot;
using maker_testing::ProblemTexts;
using maker_testing::ScriptedQuestions;
using testing_support::Becomes;

QString qpath(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

// A card file read back as the trainer reads it: the open button's caption and the sides.
struct ReadBack {
    std::u16string caption;
    std::vector<std::u16string> sides;
};

ReadBack readBack(const std::filesystem::path& path)
{
    deck::TrainingState state;
    testing_support::RecordingDisplay display;
    deck::LoadCardFile(state, display, path.u16string());
    ReadBack result{display.button3.text, {}};
    for (int side = 1; side <= state.max_rec + 1; ++side) {
        result.sides.push_back(state.side_rec[side]);
    }
    return result;
}

// QTest::keyClicks takes only ASCII; this types any text, a key press per character.
void typeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

class MakerWindowTest : public maker_testing::ShownMakerWindow {
protected:
    // Types into whatever has the keyboard, as a person does, and presses Enter.
    static void typeAndEnter(const QString& text)
    {
        for (const QChar c : text) {
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown,
                                QString(c), Qt::NoModifier);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The delegate commits the editor's text from the event loop.
        QCoreApplication::processEvents();
    }

    std::vector<std::pair<QString, QString>> cards() const
    {
        std::vector<std::pair<QString, QString>> result;
        for (const maker::CardRow& row : window.Model().Rows()) {
            result.emplace_back(row.first, row.second);
        }
        return result;
    }

    QModelIndex current() const { return window.Table()->currentIndex(); }

    void typeIntoCell(int row, int column, const QString& text)
    {
        QTableView* table = window.Table();
        const QRect cell = table->visualRect(table->model()->index(row, column));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::keyClick(table, Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, nullptr);
        ASSERT_STREQ(editor->metaObject()->className(), "QExpandingLineEdit");
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        typeText(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The delegate commits the editor's text from the event loop.
        QCoreApplication::processEvents();
    }
};

// The whole way from a word list to a card file, as a person takes it with keys and clicks.
TEST_F(MakerWindowTest, OpenReadWithOtherSettingsEditAndSave)
{
    // A spreadsheet's semicolons with a comma in a cell: vuvmake finds the separator itself.
    dir.WriteFile("words.txt", "Haus;дом, Heim\nBaum;дерево\nsalt & pepper;соль и перец\n");
    questions.openPath = qpath(dir.path() / "words.txt");
    QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(window.ListName()->text(), "words");
    ASSERT_EQ(window.Model().rowCount(), 3);
    EXPECT_EQ(ProblemTexts(window.Problems()).size(), 0);

    // Read with a separator the list does not use: each record has one field and fails.
    QComboBox* format = window.Panel()->Format();
    format->setFocus();
    QTest::keyClick(format, Qt::Key_End); // the pipe
    ASSERT_GT(ProblemTexts(window.Problems()).size(), 0);
    EXPECT_TRUE(ProblemTexts(window.Problems())[0].contains("ошибка: полей в записи: 1"));
    QTest::keyClick(format, Qt::Key_Home); // as vuvmake decides
    ASSERT_EQ(window.Model().rowCount(), 3);
    EXPECT_EQ(ProblemTexts(window.Problems()).size(), 0);
    EXPECT_EQ(window.Table()->model()->index(2, 0).data().toString(), "salt & pepper");
    EXPECT_EQ(window.Table()->model()->index(0, 1).data().toString(), "дом, Heim");

    typeIntoCell(1, 1, "деревья & кусты");
    EXPECT_EQ(window.Model().Rows()[1].second, "деревья && кусты");
    EXPECT_TRUE(window.IsModified());
    EXPECT_EQ(window.Model().UndoStack().createUndoAction(&window, "Отменить")->text(),
              "Отменить правку стороны");

    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(questions.problems.isEmpty()) << questions.problems.join('\n').toStdString();
    EXPECT_FALSE(window.IsModified());
    EXPECT_TRUE(window.statusBar()->currentMessage().startsWith("Записано карточек: 3 в «"));
    const ReadBack saved = readBack(dir.path() / "words.vuv");
    EXPECT_EQ(saved.caption, u"<words>");
    const std::vector<std::u16string> sides = {
        u"Haus", u"дом, Heim", u"Baum", u"деревья && кусты", u"salt && pepper", u"соль и перец"};
    EXPECT_EQ(saved.sides, sides);
}

// A save takes away an earlier run's parts that the new set leaves over, as vuvmake --force does,
// so that the trainer's chooser does not list them beside the new file.
TEST_F(MakerWindowTest, ASaveTakesAwayTheEarlierPartsOfTheList)
{
    std::string many;
    for (int card = 1; card <= 600; ++card) {
        many += "слово" + std::to_string(card) + "\tword\n";
    }
    dir.WriteFile("words.txt", many);
    ASSERT_TRUE(window.OpenFile(qpath(dir.path() / "words.txt")));
    questions.inParts = true;
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(std::filesystem::exists(dir.path() / "words-2.vuv"));

    dir.WriteFile("words.txt", "дом\thouse\n");
    ASSERT_TRUE(window.OpenFile(qpath(dir.path() / "words.txt")));
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(questions.problems.isEmpty()) << questions.problems.join('\n').toStdString();
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "words.vuv"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "words-1.vuv"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "words-2.vuv"));
    EXPECT_TRUE(window.statusBar()->currentMessage().endsWith(
        "; убраны прежние части, которые новому списку не нужны: 2 («words-1.vuv», «words-2.vuv»)"))
        << window.statusBar()->currentMessage().toStdString();
}

// The settings show what vuvmake chose for the list; a choice of the person's own is read at once
// and kept, until another file starts from vuvmake's choices again.
TEST_F(MakerWindowTest, TheSettingsShowWhatVuvmakeChoseAndAChoiceOverridesIt)
{
    // As a spreadsheet in a Russian locale saves it: semicolons, commas in cells, Windows-1251.
    const auto file = dir.WriteFile("words.csv", "Haus;\xE4\xEE\xEC, Heim\r\n"
                                                 "Baum;\xE4\xE5\xF0\xE5\xE2\xEE, \xEB\xE5\xF1\r\n");
    ASSERT_TRUE(window.OpenFile(qpath(file)));
    maker::ImportPanel& panel = *window.Panel();
    QComboBox* format = panel.Format();
    QComboBox* encoding = panel.Encoding();
    EXPECT_EQ(format->currentText(), "Точка с запятой");
    EXPECT_EQ(encoding->currentText(), "Windows-1251");
    EXPECT_FALSE(panel.Html()->isChecked());
    EXPECT_FALSE(panel.Sheet()->isEnabled()); // a text has no sheets
    ASSERT_EQ(window.Model().rowCount(), 2);
    EXPECT_EQ(window.Table()->model()->index(1, 1).data().toString(), "дерево, лес");

    // The person's encoding is read at once, with vuvmake's own words for what it finds.
    encoding->setFocus();
    QTest::keyClick(encoding, Qt::Key_Up);
    EXPECT_EQ(encoding->currentText(), "UTF-8");
    EXPECT_EQ(window.Model().rowCount(), 0);
    ASSERT_EQ(ProblemTexts(window.Problems()).size(), 1);
    EXPECT_TRUE(ProblemTexts(window.Problems())[0].contains(
        "ошибка: байт 0xE4 не читается как UTF-8, а в поле «Кодировка» выбрана UTF-8"))
        << ProblemTexts(window.Problems())[0].toStdString();
    // Handed back to vuvmake, it is vuvmake's again, and shown as such.
    QTest::keyClick(encoding, Qt::Key_Home);
    EXPECT_EQ(encoding->currentText(), "Windows-1251");
    ASSERT_EQ(window.Model().rowCount(), 2);

    // Commas: each record splits inside its cell, and the second has no second field.
    format->setFocus();
    QTest::keyClick(format, Qt::Key_Down);
    EXPECT_EQ(format->currentText(), "Запятая");
    EXPECT_EQ(window.Table()->model()->index(0, 0).data().toString(), "Haus;дом");
    EXPECT_EQ(encoding->currentText(), "Windows-1251");
    // vuvmake's choices where the person made none; the person's comma stays through them.
    QTest::keyClick(panel.Quotes(), Qt::Key_Space);
    EXPECT_FALSE(panel.Quotes()->isChecked());
    EXPECT_EQ(format->currentText(), "Запятая");
    EXPECT_EQ(window.Table()->model()->index(0, 0).data().toString(), "Haus;дом");

    // Undo takes a reading back with the settings that gave it, redo brings both again: the
    // panel always tells how the rows shown were read.
    window.Model().UndoStack().undo(); // the quotes
    window.Model().UndoStack().undo(); // the comma
    EXPECT_EQ(format->currentText(), "Точка с запятой");
    EXPECT_TRUE(panel.Quotes()->isChecked());
    EXPECT_EQ(window.Table()->model()->index(1, 1).data().toString(), "дерево, лес");
    window.Model().UndoStack().redo();
    EXPECT_EQ(format->currentText(), "Запятая");
    EXPECT_EQ(window.Table()->model()->index(0, 0).data().toString(), "Haus;дом");
    // A setting changed after an undo reads with the settings shown.
    QTest::keyClick(panel.Quotes(), Qt::Key_Space);
    EXPECT_FALSE(panel.Quotes()->isChecked());
    EXPECT_EQ(format->currentText(), "Запятая");
    EXPECT_EQ(encoding->currentText(), "Windows-1251");

    // Another file starts from vuvmake's choices: its header's colon, which no item names, and
    // its HTML.
    const auto other = dir.WriteFile("other.txt", "#separator:colon\n#html:true\n"
                                                  "der Hund:<b>собака</b>\n");
    questions.unsaved = maker::UnsavedAnswer::Discard; // the readings are edits undo can take back
    ASSERT_TRUE(window.OpenFile(qpath(other)));
    EXPECT_EQ(format->currentText(), "Знак «:»");
    EXPECT_EQ(encoding->currentText(), "UTF-8");
    EXPECT_TRUE(panel.Html()->isChecked());
    ASSERT_EQ(window.Model().rowCount(), 1);
    EXPECT_EQ(window.Table()->model()->index(0, 1).data().toString(), "собака");
    EXPECT_EQ(ProblemTexts(window.Problems()).size(), 0);
}

// A setting changed after edits reads the list again only when the person says so: the edits
// would leave the table. Kept, they stay, and the setting's control shows again what gave them.
TEST_F(MakerWindowTest, ASettingChangedAfterEditsAsksFirst)
{
    struct Case {
        const char* what;
        bool readAgain;
        QWidget* control;
        std::function<void()> change;
        std::function<QString()> shown;
        QString changed; // what the control shows once the setting changed
    };
    maker::ImportPanel& panel = *window.Panel();
    QLineEdit* replaceLt = panel.ReplaceLt();
    QComboBox* format = panel.Format();
    const auto typeStandIn = [&] {
        typeText(replaceLt, "(");
    };
    const auto standIn = [&] {
        return replaceLt->text();
    };
    const auto pickPipe = [&] {
        QTest::keyClick(format, Qt::Key_End);
    };
    const auto separator = [&] {
        return format->currentText();
    };
    const Case cases[] = {
        {"read again", true, replaceLt, typeStandIn, standIn, "("},
        {"keep the edits", false, replaceLt, typeStandIn, standIn, ""},
        {"keep the edits, a separator", false, format, pickPipe, separator, "Табуляция"},
    };
    const auto file = dir.WriteFile("words.tsv", "Haus\tдом\nBaum\tдерево\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        questions.unsaved = maker::UnsavedAnswer::Discard;
        ASSERT_TRUE(window.OpenFile(qpath(file)));
        ASSERT_EQ(format->currentText(), "Табуляция");
        // Two edits, one of them undone: one edit is what a reading again would take away.
        window.Model().EditSide(0, 1, "здание");
        window.Model().EditSide(1, 1, "лес");
        window.Model().UndoStack().undo();
        questions.askedToReadAgain.clear();
        questions.readAgain = c.readAgain;

        c.control->setFocus();
        c.change();
        EXPECT_EQ(questions.askedToReadAgain, std::vector<int>{1});
        EXPECT_EQ(c.shown(), c.changed);
        EXPECT_EQ(window.Model().Rows()[0].second, c.readAgain ? "дом" : "здание");
        EXPECT_EQ(window.Model().Rows()[1].second, "дерево");
        if (c.readAgain) {
            // Read again, nothing is left to lose: the next change asks nothing, and undo
            // brings the edit back with the setting that was.
            questions.askedToReadAgain.clear();
            QTest::keyClick(replaceLt, Qt::Key_Backspace);
            EXPECT_TRUE(questions.askedToReadAgain.empty());
            window.Model().UndoStack().undo();
            window.Model().UndoStack().undo();
            EXPECT_EQ(window.Model().Rows()[0].second, "здание");
            EXPECT_EQ(replaceLt->text(), "");
        } else {
            EXPECT_EQ(window.statusBar()->currentMessage(),
                      "Настройка не изменена, правки остались");
            EXPECT_EQ(panel.Settings().make.replaceLt, std::nullopt);
            EXPECT_EQ(panel.Settings().make.separator, std::nullopt);
        }
    }
}

// A workbook is read by vuvmake's own reader; a sheet typed by name is read instead of the first.
// A list typed by hand shows its typed separator, which a re-read keeps as typed; the first row's
// headings are the file's to decide until the person says what the row is.
TEST_F(MakerWindowTest, ATypedListAndItsHeadingRowAsThePanelShowsThem)
{
    const auto file = dir.WriteFile("words.txt", "Слово - Перевод\nНью-Йорк - New York\n");
    ASSERT_TRUE(window.OpenFile(qpath(file)));
    maker::ImportPanel& panel = *window.Panel();
    EXPECT_EQ(panel.Format()->currentText(), "Знак « - »");
    ASSERT_EQ(window.Model().rowCount(), 1);
    EXPECT_EQ(window.Table()->model()->index(0, 0).data().toString(), "Нью-Йорк");
    ASSERT_EQ(ProblemTexts(window.Problems()).size(), 1);
    EXPECT_TRUE(ProblemTexts(window.Problems())[0].contains("заголовки столбцов «Слово»"));

    QComboBox* header = panel.Header();
    header->setFocus();
    QTest::keyClick(header, Qt::Key_End); // a card
    EXPECT_EQ(header->currentText(), "Карточка");
    ASSERT_EQ(window.Model().rowCount(), 2);
    EXPECT_EQ(window.Table()->model()->index(0, 1).data().toString(), "Перевод");
    EXPECT_EQ(window.Table()->model()->index(1, 1).data().toString(), "New York");
    EXPECT_EQ(panel.Format()->currentText(), "Знак « - »");
    EXPECT_EQ(ProblemTexts(window.Problems()).size(), 0);
}

TEST_F(MakerWindowTest, AWorkbookOpensWithTheSheetTypedByName)
{
    const std::string workbook = testing_support::OdsFile(
        {{"Первый", {{"one", "один"}}}, {"Слова", {{"Haus", "дом"}, {"Baum", "дерево"}}}});
    const auto file = dir.WriteFile("words.ods", workbook);
    ASSERT_TRUE(window.OpenFile(qpath(file)));
    ASSERT_EQ(window.Model().rowCount(), 1);
    EXPECT_EQ(window.Table()->model()->index(0, 0).data().toString(), "one");
    // The sheet vuvmake read is named; a workbook has no separator or encoding to choose.
    QLineEdit* sheet = window.Panel()->Sheet();
    EXPECT_EQ(sheet->text(), "Первый");
    EXPECT_FALSE(window.Panel()->Format()->isEnabled());
    EXPECT_FALSE(window.Panel()->Deck()->isEnabled());

    sheet->setFocus();
    sheet->setText(QStringLiteral("Слова")); // QTest types no Cyrillic keys
    QTest::keyClick(sheet, Qt::Key_Return);
    ASSERT_EQ(window.Model().rowCount(), 2);
    EXPECT_EQ(window.Table()->model()->index(1, 1).data().toString(), "дерево");
    EXPECT_EQ(ProblemTexts(window.Problems()).size(), 0);
    EXPECT_EQ(sheet->text(), "Слова");
}

TEST_F(MakerWindowTest, ACardFileOpensAsTheTrainerReadsIt)
{
    const auto file = dir.WriteFile(
        "deck.vuv", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                    "<cardlist name=\"Tom && Jerry\">\n"
                    "<card sides=\"2\"><side type=\"txt\">cat</side><side type=\"txt\">кот</side>"
                    "</card>\n</cardlist>\n");
    ASSERT_TRUE(window.OpenFile(qpath(file)));
    EXPECT_EQ(window.ListName()->text(), "Tom & Jerry");
    ASSERT_EQ(window.Model().rowCount(), 1);
    EXPECT_EQ(window.Model().Rows()[0].second, "кот");
    EXPECT_FALSE(window.Panel()->Format()->isEnabled());
}

// Ctrl+S on a card file opened writes that file, once the person agreed to replace it; the
// title names the file saved. Another list name makes no other file.
TEST_F(MakerWindowTest, CtrlSOnAnOpenedCardFileReplacesIt)
{
    const auto file = dir.WriteFile(
        "deck.vuv", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<cardlist name=\"Tom && Jerry\">\n"
                    "<card sides=\"2\"><side type=\"txt\">cat</side><side type=\"txt\">кот</side>"
                    "</card>\n</cardlist>\n");
    const auto saveWithKeys = [&] {
        QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    };
    ASSERT_TRUE(window.OpenFile(qpath(file)));
    window.Model().EditSide(0, 1, "кошка");
    questions.replace = false;
    saveWithKeys();
    EXPECT_EQ(questions.askedToReplace, QStringList{qpath(file)});
    EXPECT_EQ(readBack(file).sides.back(), u"кот");
    EXPECT_TRUE(window.IsModified());

    questions.replace = true;
    saveWithKeys();
    EXPECT_FALSE(window.IsModified());
    const ReadBack saved = readBack(file);
    EXPECT_EQ(saved.caption, u"<Tom && Jerry>");
    EXPECT_EQ(saved.sides.back(), u"кошка");
    EXPECT_TRUE(window.windowTitle().startsWith("deck.vuv")) << window.windowTitle().toStdString();

    // Agreed once for this file: the next save replaces it without asking, whatever the name.
    window.Model().EditSide(0, 1, "котёнок");
    window.ListName()->setText("Кошки");
    saveWithKeys();
    EXPECT_EQ(questions.askedToReplace.size(), 2);
    EXPECT_EQ(readBack(file).caption, u"<Кошки>");
    EXPECT_EQ(readBack(file).sides.back(), u"котёнок");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);

    // Saved elsewhere, the title names that file, and Ctrl+S goes on writing there.
    questions.savePath = qpath(dir.path() / "other.vuv");
    ASSERT_TRUE(window.SaveAs());
    EXPECT_TRUE(window.windowTitle().startsWith("other.vuv")) << window.windowTitle().toStdString();
    window.Model().EditSide(0, 0, "kitten");
    saveWithKeys();
    EXPECT_EQ(readBack(dir.path() / "other.vuv").sides.front(), u"kitten");
    EXPECT_EQ(readBack(file).sides.front(), u"cat");

    // Opened again, it is asked about again.
    questions.unsaved = maker::UnsavedAnswer::Discard;
    ASSERT_TRUE(window.OpenFile(qpath(file)));
    window.Model().EditSide(0, 0, "tomcat");
    saveWithKeys();
    EXPECT_EQ(questions.askedToReplace.size(), 3);
    EXPECT_EQ(readBack(file).sides.front(), u"tomcat");
}

// A row with both sides empty is no card, and a list without a name is not saved: the name
// field says why and has the keys, before any dialog.
TEST_F(MakerWindowTest, BlankRowsAreNotSavedAndANameIsNeeded)
{
    maker::CardTableModel& model = window.Model();
    model.EditSide(0, 0, "Haus");
    model.EditSide(0, 1, "дом");
    for (const int row : {1, 2, 3}) {
        model.AddRow(row);
    }
    model.EditSide(2, 0, "Baum"); // one side is a card still, with a finding
    QWidget* problem = window.NameProblem();
    struct Refused {
        const char* what;
        QString name;
        QString reason;
    };
    const Refused refused[] = {
        {"no name", "", "дайте списку имя"},
        {"spaces only", "   ", "дайте списку имя"},
        {"a bracket", "a<b", "«<» и «>»"},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.what);
        window.ListName()->setText(r.name);
        window.Table()->setFocus();
        QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(problem->isVisible());
        const auto* text = problem->findChild<QLabel*>("listNameReason");
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(text->text().contains(r.reason)) << text->text().toStdString();
        EXPECT_EQ(window.statusBar()->currentMessage(), text->text());
        EXPECT_EQ(window.ListName()->accessibleDescription(), text->text());
        EXPECT_EQ(QApplication::focusWidget(), window.ListName());
        EXPECT_TRUE(questions.suggestedSave.isEmpty()); // no dialog was shown
        EXPECT_TRUE(questions.problems.isEmpty());
    }
    // Typing in the field takes the reason away.
    window.ListName()->clear();
    typeText(window.ListName(), "Слова");
    EXPECT_FALSE(problem->isVisible());

    questions.savePath = qpath(dir.path() / "words.vuv");
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    const std::vector<std::u16string> sides = {u"Haus", u"дом", u"Baum", u""};
    EXPECT_EQ(readBack(dir.path() / "words.vuv").sides, sides);
    EXPECT_EQ(window.statusBar()->currentMessage(),
              "Записано карточек: 2 в «" + questions.savePath + "»; пустые строки не записаны: 2");

    // Blank rows alone are nothing to save.
    model.RemoveRows({0, 2});
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(questions.problems,
              QStringList{"В списке нет ни одной карточки: ничего не записано"});
}

// A list longer than the trainer reads from one file is split only after one question that
// says why and what it writes; the same split is not asked about again.
TEST_F(MakerWindowTest, ASplitIsAskedAboutFirst)
{
    std::string many;
    for (int card = 1; card <= 600; ++card) {
        many += "слово" + std::to_string(card) + "\tword\n";
    }
    ASSERT_TRUE(window.OpenFile(qpath(dir.WriteFile("words.txt", many))));
    questions.inParts = false;
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(questions.askedAboutParts.size(), 1);
    const QString asked = questions.askedAboutParts.front();
    EXPECT_TRUE(asked.contains("не больше 512 карточек")) << asked.toStdString();
    EXPECT_TRUE(asked.contains("«words-2.vuv» — список «words 2/2», карточек: 300"))
        << asked.toStdString();
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "words-1.vuv"));
    EXPECT_FALSE(window.statusBar()->currentMessage().startsWith("Записано"));

    questions.inParts = true;
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(questions.askedAboutParts.size(), 2);
    EXPECT_EQ(readBack(dir.path() / "words-2.vuv").caption, u"<words 2/2>");
    EXPECT_TRUE(window.windowTitle().startsWith("words-1.vuv … words-2.vuv"))
        << window.windowTitle().toStdString();
    // The same files again: no question. A third file: asked again.
    window.Model().EditSide(0, 1, "слово");
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(questions.askedAboutParts.size(), 2);
    for (int row = 0; row < 500; ++row) {
        window.Model().AddRow(0);
        window.Model().EditSide(0, 0, "ещё");
    }
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(questions.askedAboutParts.size(), 3);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "words-3.vuv"));
}

TEST_F(MakerWindowTest, AClickOnAProblemSelectsItsRow)
{
    const auto file = dir.WriteFile("words.tsv", "a\t1\nb\t\nc\t3\n");
    ASSERT_TRUE(window.OpenFile(qpath(file)));
    ASSERT_EQ(ProblemTexts(window.Problems()).size(), 1);
    EXPECT_EQ(ProblemTexts(window.Problems())[0], "Строка 2: 2:3: предупреждение: пустая сторона");
    QTest::mouseClick(window.Problems()->viewport(), Qt::LeftButton, {},
                      ProblemSpot(window.Problems(), 0));
    EXPECT_EQ(window.Table()->currentIndex().row(), 1);
    EXPECT_TRUE(window.Table()->selectionModel()->isRowSelected(1, {}));
}

// The findings list follows the rows: one added or removed above a noted row renumbers its
// finding, and a click still finds the row.
TEST_F(MakerWindowTest, TheFindingsFollowARowAddedOrRemovedAbove)
{
    ASSERT_TRUE(
        window.OpenFile(qpath(dir.WriteFile("words.tsv", "a\t1\nb\t2\nc\t3\nd\t4\ne\t\n"))));
    const QString finding = "5:3: предупреждение: пустая сторона";
    ASSERT_EQ(ProblemTexts(window.Problems()), QStringList{"Строка 5: " + finding});

    window.Model().AddRow(1);
    EXPECT_EQ(ProblemTexts(window.Problems()), QStringList{"Строка 6: " + finding});
    EXPECT_TRUE(ProblemTexts(window.Problems(), Qt::ToolTipRole)[0].contains("Строка 6: "));
    QTest::mouseClick(window.Problems()->viewport(), Qt::LeftButton, {},
                      ProblemSpot(window.Problems(), 0));
    EXPECT_EQ(window.Table()->currentIndex().row(), 5);

    window.Model().RemoveRows({0, 1});
    EXPECT_EQ(ProblemTexts(window.Problems()), QStringList{"Строка 4: " + finding});
    window.Model().UndoStack().undo();
    window.Model().UndoStack().undo();
    EXPECT_EQ(ProblemTexts(window.Problems()), QStringList{"Строка 5: " + finding});
}

// Going through a long list of findings, each fixed in turn: the list keeps the place, the
// next finding taking the fixed one's, rather than starting again at the top.
TEST_F(MakerWindowTest, FixingAFindingKeepsTheFindingsListsPlace)
{
    std::string list;
    for (int i = 1; i <= 30; ++i) {
        list += "w" + std::to_string(i) + "\n";
    }
    ASSERT_TRUE(window.OpenFile(qpath(dir.WriteFile("words.txt", list))));
    QListView* problems = window.Problems();
    ASSERT_EQ(ProblemTexts(problems).size(), 30);
    const QModelIndex chosen = problems->model()->index(20, 0);
    problems->setCurrentIndex(chosen);
    problems->scrollTo(chosen);
    const int scrolled = problems->verticalScrollBar()->value();
    ASSERT_GT(scrolled, 0);
    ASSERT_TRUE(ProblemTexts(problems)[20].startsWith("Строка 21: "));

    typeIntoCell(20, 1, "x");
    ASSERT_EQ(ProblemTexts(problems).size(), 29);
    EXPECT_EQ(problems->currentIndex().row(), 20);
    EXPECT_TRUE(problems->currentIndex().data().toString().startsWith("Строка 22: "))
        << problems->currentIndex().data().toString().toStdString();
    EXPECT_EQ(problems->verticalScrollBar()->value(), scrolled);
}

// Every record of a list is a row, a broken one too: on its own row, with its error, which stays
// until that row is fixed; the list is not saved before.
TEST_F(MakerWindowTest, ABrokenRecordIsItsOwnRowUntilFixed)
{
    std::string list;
    for (int line = 1; line <= 55; ++line) {
        list += line == 40   ? std::string("a<b;меньше")
                : line == 50 ? std::string("lonely")
                             : "w" + std::to_string(line) + ";слово" + std::to_string(line);
        list += "\n";
    }
    ASSERT_TRUE(window.OpenFile(qpath(dir.WriteFile("words.csv", list))));
    ASSERT_EQ(window.Model().rowCount(), 55);
    EXPECT_EQ(window.Model().Rows()[39].first, "a<b");
    EXPECT_EQ(window.Model().Rows()[39].second, "меньше");
    EXPECT_EQ(window.Model().Rows()[49].first, "lonely");
    const auto problems = [&] {
        return ProblemTexts(window.Problems());
    };
    ASSERT_EQ(problems().size(), 2) << problems().join('\n').toStdString();
    EXPECT_TRUE(problems()[0].startsWith("Строка 40: 40:2: ошибка: знак «<»"));
    const QString lonely = "Строка 50: 50:1: ошибка: полей в записи: 1, а нужен столбец 2; "
                           "впишите недостающую сторону в эту строку";
    EXPECT_EQ(problems()[1], lonely);

    // A click on the finding selects its row.
    QTest::mouseClick(window.Problems()->viewport(), Qt::LeftButton, {},
                      ProblemSpot(window.Problems(), 1));
    EXPECT_EQ(current().row(), 49);

    // A neighbour's edit leaves both errors, and so does half a fix; the side rules now say
    // what they find of the rows as they stand.
    typeIntoCell(48, 1, "слово");
    typeIntoCell(38, 1, "слово");
    typeIntoCell(49, 0, "alone");
    typeIntoCell(39, 1, "less");
    const QStringList errors = problems().filter(QRegularExpression(": ошибка: "));
    ASSERT_EQ(errors.size(), 2) << problems().join('\n').toStdString();
    EXPECT_TRUE(errors[0].startsWith("Строка 40: первая сторона: ошибка: знак «<»"));
    EXPECT_EQ(errors[1], lonely);
    EXPECT_FALSE(window.Save());
    EXPECT_EQ(questions.problems.size(), 1);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "words.vuv"));

    typeIntoCell(49, 1, "одинокий");
    typeIntoCell(39, 0, "a(b");
    EXPECT_TRUE(problems().isEmpty()) << problems().join('\n').toStdString();
    EXPECT_TRUE(window.Save());
    const ReadBack saved = readBack(dir.path() / "words.vuv");
    ASSERT_EQ(saved.sides.size(), 110u);
    EXPECT_EQ(saved.sides[78], u"a(b");
    EXPECT_EQ(saved.sides[99], u"одинокий");
}

// In a workbook too: a row whose side cannot be written is a row of the table, with its error.
TEST_F(MakerWindowTest, ABrokenRowOfAWorkbookIsItsOwnRowToo)
{
    const std::string workbook = testing_support::OdsFile(
        {{"Слова", {{"Haus", "дом"}, {"a<b", "меньше"}, {"Baum", "дерево"}}}});
    ASSERT_TRUE(window.OpenFile(qpath(dir.WriteFile("words.ods", workbook))));
    ASSERT_EQ(window.Model().rowCount(), 3);
    EXPECT_EQ(window.Model().Rows()[1].first, "a<b");
    ASSERT_EQ(ProblemTexts(window.Problems()).size(), 1);
    EXPECT_TRUE(ProblemTexts(window.Problems())[0].startsWith("Строка 2: "))
        << ProblemTexts(window.Problems())[0].toStdString();
    EXPECT_TRUE(ProblemTexts(window.Problems())[0].contains("ошибка: знак «<»"));
    EXPECT_TRUE(window.Model().HasErrors());
}

// A side typed with '<' or a mixed word stays as typed; the row says why, as vuvmake would.
TEST_F(MakerWindowTest, ATypedSideKeepsWhatWasTypedWithTheFindingsBesideIt)
{
    typeAndEnter("кoшка"); // a Latin o
    typeAndEnter("");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_EQ(ProblemTexts(window.Problems()).size(), 2);
    EXPECT_EQ(ProblemTexts(window.Problems())[0],
              "Строка 1: первая сторона: предупреждение: слово «кoшка» смешивает латинские и "
              "кириллические буквы");
    EXPECT_EQ(ProblemTexts(window.Problems())[1],
              "Строка 1: вторая сторона: предупреждение: пустая сторона");

    typeIntoCell(0, 1, "x<y");
    EXPECT_EQ(window.Table()->model()->index(0, 1).data().toString(), "x<y");
    EXPECT_FALSE(window.Table()->model()->index(0, 1).data(Qt::DecorationRole).isNull());
    ASSERT_EQ(ProblemTexts(window.Problems()).size(), 2);
    EXPECT_TRUE(ProblemTexts(window.Problems())[1].startsWith(
        "Строка 1: вторая сторона: ошибка: знак «<» в стороне"))
        << ProblemTexts(window.Problems())[1].toStdString();
}

TEST_F(MakerWindowTest, AnInputWithErrorsIsNotSaved)
{
    const auto file = dir.WriteFile("words.tsv", "a\t1\nb<c\t2\n");
    ASSERT_TRUE(window.OpenFile(qpath(file)));
    EXPECT_FALSE(window.Save());
    EXPECT_EQ(questions.problems.size(), 1);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "words.vuv"));
    // The stand-in for '<' is one of vuvmake's settings: with it the list saves.
    QTest::keyClicks(window.Panel()->ReplaceLt(), "(");
    EXPECT_TRUE(window.Save());
    EXPECT_EQ(readBack(dir.path() / "words.vuv").sides[2], u"b(c");
}

TEST_F(MakerWindowTest, AFileDroppedOnTheWindowOpens)
{
    const auto file = dir.WriteFile("words.tsv", "a\t1\nb\t2\n");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(qpath(file))});
    const QPoint at = window.Table()->mapTo(&window, window.Table()->rect().center());
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&window, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&window, &drop);
    EXPECT_EQ(window.Model().rowCount(), 2);
    EXPECT_TRUE(window.windowTitle().startsWith("words.tsv"));
}

TEST_F(MakerWindowTest, ClosingWithUnsavedEditsAsks)
{
    const auto file = dir.WriteFile("words.tsv", "a\t1\n");
    ASSERT_TRUE(window.OpenFile(qpath(file)));
    EXPECT_TRUE(window.close()); // nothing edited: nothing to ask
    EXPECT_EQ(questions.askedAboutEdits, 0);

    window.show();
    window.Model().AddRow(1);
    window.Model().EditSide(1, 0, "b");
    window.Model().EditSide(1, 1, "2");
    questions.unsaved = maker::UnsavedAnswer::Cancel;
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    questions.unsaved = maker::UnsavedAnswer::Save;
    EXPECT_TRUE(window.close());
    EXPECT_EQ(questions.askedAboutEdits, 2);
    EXPECT_EQ(readBack(dir.path() / "words.vuv").sides.size(), 4u);
}

// Each Alt+letter in the window reaches one control: a second one with the same letter would
// make the keyboard user's press land on whichever comes first. The menus are counted apart,
// since a letter pressed inside an open menu goes to its items.
TEST_F(MakerWindowTest, EveryAltLetterReachesOneControl)
{
    window.show();
    std::map<QString, QString> owners; // the letter, lower case, and the text that has it
    const auto claim = [&](const QString& text) {
        const QKeySequence mnemonic = QKeySequence::mnemonic(text);
        if (mnemonic.isEmpty()) {
            return;
        }
        const QString key = mnemonic.toString().toLower();
        const auto [at, fresh] = owners.emplace(key, text);
        EXPECT_TRUE(fresh) << key.toStdString() << " in «" << text.toStdString() << "» and «"
                           << at->second.toStdString() << "»";
    };
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        claim(button->text());
    }
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->buddy() != nullptr) {
            claim(label->text());
        }
    }
    for (const QAction* menu : window.menuBar()->actions()) {
        claim(menu->text());
    }
    EXPECT_GT(owners.size(), 5u) << "the window's controls carry no Alt letters";
}

} // namespace

namespace {

// A list is typed with the keys alone: word, Enter, its translation, Enter, the next word.
TEST_F(MakerWindowTest, ANewListIsTypedWithEnterAlone)
{
    // The window opens on one empty row, the keys already in it.
    ASSERT_EQ(window.Model().rowCount(), 1);
    EXPECT_EQ(current(), window.Model().index(0, 0));
    EXPECT_TRUE(window.Table()->hasFocus());

    typeAndEnter("Haus");
    EXPECT_EQ(current(), window.Model().index(0, 1)); // on to the second side
    typeAndEnter("дом");
    EXPECT_EQ(current(), window.Model().index(1, 0)); // a new row, first side
    typeAndEnter("Baum");
    typeAndEnter("дерево");
    using Cards = std::vector<std::pair<QString, QString>>;
    EXPECT_EQ(cards(), (Cards{{"Haus", "дом"}, {"Baum", "дерево"}, {"", ""}}));
    EXPECT_EQ(current(), window.Model().index(2, 0));
    EXPECT_STREQ(QApplication::focusWidget()->metaObject()->className(), "QExpandingLineEdit");
    // The new row alone is chosen: what was chosen before is left.
    const QModelIndexList chosen = window.Table()->selectionModel()->selectedIndexes();
    EXPECT_EQ(chosen, QModelIndexList{window.Model().index(2, 0)});
    // Enter through the empty last row adds no other.
    typeAndEnter("");
    typeAndEnter("");
    EXPECT_EQ(window.Model().rowCount(), 3);
    EXPECT_EQ(current(), window.Model().index(2, 0));

    // Enter in a row above goes on into the next one; no row is added there.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    typeIntoCell(0, 1, "здание");
    EXPECT_EQ(current(), window.Model().index(1, 0));
    EXPECT_EQ(cards(), (Cards{{"Haus", "здание"}, {"Baum", "дерево"}, {"", ""}}));
}

// Tab goes from control to control, the table being one of them, also from a cell being
// edited; Shift+Tab goes back. The findings and the settings are reached this way.
TEST_F(MakerWindowTest, TabLeavesTheTableForTheFindingsAndTheSettings)
{
    // A word list: its settings can be changed.
    ASSERT_TRUE(window.OpenFile(qpath(dir.WriteFile("words.tsv", "a\t1\n"))));
    window.ListName()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), window.Table());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), window.Problems());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), window.Panel()->Format());

    struct Case {
        const char* what;
        Qt::Key key;
        QWidget* reached;
    };
    const Case cases[] = {{"Tab", Qt::Key_Tab, window.Problems()},
                          {"Shift+Tab", Qt::Key_Backtab, window.ListName()}};
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window.Model().AddRow(row);
        QTableView* table = window.Table();
        const QModelIndex cell = window.Model().index(row, 1);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(cell).center());
        QTest::keyClick(table, Qt::Key_F2);
        typeText(QApplication::focusWidget(), "кот");
        QTest::keyClick(QApplication::focusWidget(), c.key);
        EXPECT_EQ(QApplication::focusWidget(), c.reached);
        EXPECT_EQ(window.Model().Rows()[static_cast<std::size_t>(row)].second, "кот");
        EXPECT_EQ(current(), cell); // the cell stays where the person left it
        ++row;
    }
}

// Delete, swap and the like act on the rows chosen while the cursor is among them; once it
// has moved on, on its row only.
TEST_F(MakerWindowTest, DeleteActsOnTheCurrentRowUnlessOthersAreChosenWithIt)
{
    struct Case {
        const char* what;
        std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys; // after a click on row 1
        std::vector<QString> left;
    };
    const Case cases[] = {
        {"the row clicked", {}, {"a", "c", "d"}},
        {"the cursor moved on alone", {{Qt::Key_Down, Qt::ControlModifier}}, {"a", "b", "d"}},
        {"two rows chosen", {{Qt::Key_Down, Qt::ShiftModifier}}, {"a", "d"}},
        // Ctrl+Return adds a row below and chooses it alone.
        {"a row added",
         {{Qt::Key_Return, Qt::ControlModifier}, {Qt::Key_Escape, {}}},
         {"a", "b", "c", "d"}},
    };
    const auto file = dir.WriteFile("words.tsv", "a\t1\nb\t2\nc\t3\nd\t4\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        questions.unsaved = maker::UnsavedAnswer::Discard;
        ASSERT_TRUE(window.OpenFile(qpath(file)));
        QTableView* table = window.Table();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->visualRect(window.Model().index(1, 0)).center());
        for (const auto& [key, modifiers] : c.keys) {
            QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete, Qt::ControlModifier);
        std::vector<QString> left;
        for (const maker::CardRow& row : window.Model().Rows()) {
            left.push_back(row.first);
        }
        EXPECT_EQ(left, c.left);
    }
}

// The open dialog starts in the list's folder, and after a new list in the last one used;
// so does a new list's save dialog.
TEST_F(MakerWindowTest, TheDialogsStartInTheListsFolder)
{
    std::filesystem::create_directory(dir.path() / "lists");
    const auto file = dir.WriteFile("lists/words.tsv", "a\t1\n");
    ASSERT_TRUE(window.OpenFile(qpath(file)));
    const QString folder = qpath(dir.path() / "lists");
    QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(questions.openFolder, folder);

    QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(window.Model().Rows()[0].first, "");
    QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(questions.openFolder, folder);
    window.ListName()->setText("words"); // a list without a name is refused before the dialog
    EXPECT_FALSE(window.SaveAs());       // the scripted dialog gives no path
    EXPECT_EQ(QFileInfo(questions.suggestedSave).absolutePath(), folder);
}

// Qt's own texts (context menus, file dialogs) are Russian like the rest, in any locale: the
// tests run in C.UTF-8.
TEST_F(MakerWindowTest, QtsOwnTextsAreRussian)
{
    QTranslator* translator = maker::InstallQtTranslation();
    ASSERT_NE(translator, nullptr) << "qtbase_ru.qm is not installed";
    const std::unique_ptr<QMenu> menu(window.ListName()->createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator()) {
            texts << action->text();
        }
    }
    EXPECT_TRUE(texts.front().startsWith("&Отменить")) << texts.join(' ').toStdString();
    EXPECT_FALSE(texts.join(' ').contains("Select All")) << texts.join(' ').toStdString();

    QFileDialog dialog(&window);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const QLabel* lookIn = dialog.findChild<QLabel*>("lookInLabel");
    ASSERT_NE(lookIn, nullptr);
    EXPECT_NE(lookIn->text(), "Look in:");
    EXPECT_TRUE(lookIn->text().contains(QRegularExpression("[а-яА-Я]")))
        << lookIn->text().toStdString();
    QCoreApplication::removeTranslator(translator);
    delete translator;
}

// A tool tip shows an action's words and its keys; the '&' that marks the Alt letter in the
// menu is not shown.
TEST_F(MakerWindowTest, ToolTipsShowNoAltMarks)
{
    int named = 0;
    for (const QAction* action : window.findChildren<QAction*>()) {
        if (action->text().contains('&') && !action->shortcut().isEmpty()) {
            ++named;
            EXPECT_FALSE(action->toolTip().contains('&')) << action->toolTip().toStdString();
        }
    }
    EXPECT_GT(named, 5);
}

// The window speaks to people who never open a terminal: no program name or option appears in
// what its controls show or a screen reader says of them.
TEST_F(MakerWindowTest, NoControlSpeaksOfTheCommandLine)
{
    ASSERT_TRUE(window.OpenFile(qpath(dir.WriteFile("words.tsv", "a\t1\n"))));
    const QRegularExpression commandLine(QStringLiteral("vuvmake|vuvcheck|--"));
    QStringList texts;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        texts << widget->toolTip() << widget->accessibleName() << widget->accessibleDescription()
              << widget->whatsThis();
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            texts << button->text();
        } else if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            texts << label->text();
        } else if (const auto* field = qobject_cast<const QLineEdit*>(widget)) {
            texts << field->placeholderText();
        } else if (const auto* list = qobject_cast<const QComboBox*>(widget)) {
            for (int item = 0; item < list->count(); ++item) {
                texts << list->itemText(item);
            }
        }
    }
    for (const QAction* action : window.findChildren<QAction*>()) {
        texts << action->text() << action->toolTip();
    }
    ASSERT_TRUE(texts.contains("Определить сам"));
    ASSERT_TRUE(texts.contains("Стороны у&же записаны, как в файле карточек"));
    for (const QString& text : texts) {
        EXPECT_FALSE(text.contains(commandLine)) << text.toStdString();
    }
}

// What the status line says is spoken: it appears in a notification a screen reader reads.
TEST_F(MakerWindowTest, StatusMessagesAreAnnounced)
{
    const auto* announcer = window.findChild<accessibility::Announcer*>("Announcer");
    ASSERT_NE(announcer, nullptr);
    const auto file = dir.WriteFile("words.tsv", "a\t1\nb\t2\n");
    ASSERT_TRUE(window.OpenFile(qpath(file)));
    const QString said = window.statusBar()->currentMessage();
    EXPECT_EQ(said, "Открыт «words.tsv», карточек: 2");
    EXPECT_TRUE(Becomes([&] { return announcer->accessibleName(); }, said));
    EXPECT_TRUE(announcer->isVisible());
    const QAccessibleInterface* face =
        QAccessible::queryAccessibleInterface(const_cast<accessibility::Announcer*>(announcer));
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Notification);
}

// The window opens within the screen it opens on: the test's screen is 800 by 600, as a
// 1600 by 1200 one is at a scale of 2.
TEST(MakerWindowSize, TheWindowFitsASmallScreen)
{
    ScriptedQuestions questions;
    MakerWindow window(questions);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QRect room = window.screen()->availableGeometry();
    ASSERT_LE(room.width(), 1000) << "the screen is not small";
    EXPECT_TRUE(room.contains(window.frameGeometry()))
        << window.frameGeometry().width() << "x" << window.frameGeometry().height() << " in "
        << room.width() << "x" << room.height();
}

} // namespace
