// SPDX-License-Identifier: MIT
#include "ProblemTexts.h"
#include "ShownMakerWindow.h"
#include "maker/CardTableModel.h"
#include "maker/ClipboardRows.h"
#include "maker/ImportPanel.h"
#include "maker/MakerWindow.h"
#include "tests/support/EventualValue.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using maker::CardRow;
using maker_testing::ProblemTexts;
using testing_support::Becomes;
using Cards = std::vector<std::pair<QString, QString>>;

Cards cardsOf(const std::vector<CardRow>& rows)
{
    Cards result;
    for (const CardRow& row : rows) {
        result.emplace_back(row.first, row.second);
    }
    return result;
}

// The rows are given in the card file's form; the clipboard holds what the cells show.
TEST(ClipboardRows, RowsAreCopiedAsASpreadsheetsCellsAndReadBackAlike)
{
    const std::vector<CardRow> rows = {
        {"Haus", "дом", {}, 0},
        {"salt && pepper", "соль; перец, специи", {}, 0},
        {"две\nстроки", "tab\tinside", {}, 0},
        {"\"quoted\"", "a \"b\" c", {}, 0},
    };
    const QString text = maker::RowsAsText(rows, {0, 1, 2, 3});
    EXPECT_EQ(text, "Haus\tдом\n"
                    "salt & pepper\tсоль; перец, специи\n"
                    "\"две\nстроки\"\t\"tab\tinside\"\n"
                    "\"\"\"quoted\"\"\"\t\"a \"\"b\"\" c\"\n");
    EXPECT_EQ(maker::RowsAsText(rows, {2}), "\"две\nстроки\"\t\"tab\tinside\"\n");

    // Pasted back, the same cards, without a word about them.
    const maker::ListContents back = maker::RowsOfText(text, std::nullopt);
    EXPECT_EQ(cardsOf(back.rows), cardsOf(rows));
    for (const CardRow& row : back.rows) {
        EXPECT_TRUE(row.notes.empty()) << row.notes.front().text.toStdString();
    }
    EXPECT_TRUE(back.looseNotes.empty());
}

TEST(ClipboardRows, OnlyASingleLineWithoutATabIsForOneCell)
{
    const struct {
        const char* text;
        std::optional<QString> cell;
    } cases[] = {
        {"дом, жилище", QString("дом, жилище")},
        {"дом; жилище\n", QString("дом; жилище")}, // a spreadsheet's copied cell
        {"дом\r\n", QString("дом")},
        {"cat\tкот", std::nullopt},
        {"cat\tкот\n", std::nullopt},
        {"a\nb", std::nullopt},
        {"a\r\nb\r\n", std::nullopt},
        {"a\n\n", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(maker::OneCellText(QString::fromUtf8(c.text)), c.cell);
    }
}

class ClipboardTest : public maker_testing::ShownMakerWindow {
protected:
    void open(const char* tsv)
    {
        questions.unsaved = maker::UnsavedAnswer::Discard;
        ASSERT_TRUE(
            window.OpenFile(QString::fromStdString(dir.WriteFile("words.tsv", tsv).string())));
    }

    void clickCell(int row, int column)
    {
        QTableView* table = window.Table();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->visualRect(window.Model().index(row, column)).center());
    }

    static void press(QKeySequence::StandardKey key)
    {
        const QKeyCombination combination = QKeySequence(key)[0];
        QTest::keyClick(QApplication::focusWidget(), combination.key(),
                        combination.keyboardModifiers());
    }

    Cards cards() const { return cardsOf(window.Model().Rows()); }
    QString status() const { return window.statusBar()->currentMessage(); }
    QString undoText() const { return window.Model().UndoStack().undoText(); }
};

// A block copied from a spreadsheet fills the rows and both columns of a new list, read as a
// file is: the separator guessed, an '&' kept as typed, and its findings listed by row.
TEST_F(ClipboardTest, ABlockFillsANewListAsOneStepWithItsFindings)
{
    ASSERT_EQ(window.Model().rowCount(), 1); // the new list's empty row
    QGuiApplication::clipboard()->setText("Haus;дом\nBaum;\nsalt & pepper;соль и перец\n");
    press(QKeySequence::Paste);
    EXPECT_EQ(cards(), (Cards{{"Haus", "дом"}, {"Baum", ""}, {"salt && pepper", "соль и перец"}}));
    EXPECT_EQ(window.Table()->model()->index(2, 0).data().toString(), "salt & pepper");
    ASSERT_EQ(ProblemTexts(window.Problems()).size(), 1);
    EXPECT_EQ(ProblemTexts(window.Problems())[0],
              "Строка 2: вставка, 2:6: предупреждение: пустая сторона");
    EXPECT_EQ(status(), "Вставлено карточек: 3");
    EXPECT_EQ(undoText(), "вставку строк");
    EXPECT_TRUE(window.IsModified());

    window.Model().UndoStack().undo();
    EXPECT_EQ(cards(), (Cards{{"", ""}}));
    EXPECT_EQ(ProblemTexts(window.Problems()).size(), 0);
    EXPECT_FALSE(window.IsModified());
    window.Model().UndoStack().redo();
    EXPECT_EQ(window.Model().rowCount(), 3);
    EXPECT_EQ(ProblemTexts(window.Problems()).size(), 1);
}

// The block starts where the cursor is and takes the place of the rows chosen, whether a
// cell is being typed in or not; the rows not chosen stay, and one undo brings all back.
TEST_F(ClipboardTest, ABlockTakesThePlaceOfTheChosenRows)
{
    const struct {
        const char* what;
        int clicked;
        std::vector<Qt::Key> keys; // after the click on the first side of row clicked
        Cards left;
        const char* said;
    } cases[] = {
        {"the row clicked",
         1,
         {},
         {{"a", "1"}, {"x", "7"}, {"y", "8"}, {"c", "3"}, {"d", "4"}},
         "Вставлено карточек: 2, заменено строк: 1"},
        {"two rows chosen",
         1,
         {Qt::Key_Down},
         {{"a", "1"}, {"x", "7"}, {"y", "8"}, {"d", "4"}},
         "Вставлено карточек: 2, заменено строк: 2"},
        {"a cell being typed in",
         3,
         {Qt::Key_F2, Qt::Key_Z},
         {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"x", "7"}, {"y", "8"}},
         "Вставлено карточек: 2, заменено строк: 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open("a\t1\nb\t2\nc\t3\nd\t4\n");
        clickCell(c.clicked, 0);
        for (const Qt::Key key : c.keys) {
            const auto modifiers = key == Qt::Key_Down ? Qt::ShiftModifier : Qt::NoModifier;
            QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        }
        QGuiApplication::clipboard()->setText("x\t7\ny\t8\n");
        press(QKeySequence::Paste);
        EXPECT_EQ(cards(), c.left);
        EXPECT_EQ(status(), c.said);
        EXPECT_EQ(window.Table()->currentIndex(), window.Model().index(c.clicked, 0));
        EXPECT_TRUE(window.Table()->selectionModel()->isRowSelected(c.clicked + 1, {}));

        window.Model().UndoStack().undo();
        EXPECT_EQ(cards(), (Cards{{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}}));
    }
}

// A column copied from a spreadsheet (a cell a line, an empty one an empty line, one with a
// line break quoted) goes down the column from the cell the cursor is in, over what those
// cells held, the other side kept and rows added as needed; one undo takes it back.
TEST_F(ClipboardTest, AColumnGoesDownFromTheCursorsCell)
{
    const struct {
        const char* what;
        const char* list;
        int row;
        int column;
        Cards left;
        const char* said;
    } cases[] = {
        {"second sides from the first row",
         "a\t1\nb\t2\nc\t3\n",
         0,
         1,
         {{"a", "salt && pepper"}, {"b", ""}, {"c", "три"}, {"", "четыре\nстроки"}},
         "Вставлено ячеек в столбец: 4, добавлено строк: 1"},
        {"first sides within the list",
         "a\t1\nb\t2\nc\t3\nd\t4\ne\t5\n",
         1,
         0,
         {{"a", "1"}, {"salt && pepper", "2"}, {"", "3"}, {"три", "4"}, {"четыре\nстроки", "5"}},
         "Вставлено ячеек в столбец: 4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open(c.list);
        const Cards before = cards();
        clickCell(c.row, c.column);
        QGuiApplication::clipboard()->setText("salt & pepper\n\nтри\n\"четыре\nстроки\"\n");
        press(QKeySequence::Paste);
        EXPECT_EQ(cards(), c.left);
        EXPECT_EQ(status(), c.said);
        const QModelIndex last = window.Model().index(c.row + 3, c.column);
        EXPECT_TRUE(window.Table()->selectionModel()->isSelected(last));
        EXPECT_FALSE(window.Table()->selectionModel()->isSelected(
            window.Model().index(c.row + 3, 1 - c.column)));

        window.Model().UndoStack().undo();
        EXPECT_EQ(cards(), before);
    }
}

// Two columns copied one after the other, as from two spreadsheets, make the cards.
TEST_F(ClipboardTest, TwoColumnsPastedOneAfterTheOtherMakeTheCards)
{
    QGuiApplication::clipboard()->setText("Hund\nKatze\nHaus\n");
    press(QKeySequence::Paste);
    clickCell(0, 1);
    QGuiApplication::clipboard()->setText("собака\r\nкошка\r\nдом\r\n");
    press(QKeySequence::Paste);
    EXPECT_EQ(cards(), (Cards{{"Hund", "собака"}, {"Katze", "кошка"}, {"Haus", "дом"}}));
    EXPECT_EQ(ProblemTexts(window.Problems()).size(), 0);
}

// The stand-in for '<' chosen for the list is a rule of its cards: pasted ones follow it too.
TEST_F(ClipboardTest, PastedRowsTakeTheListsStandInForLessThan)
{
    open("a\t1\n");
    QTest::keyClicks(window.Panel()->ReplaceLt(), "(");
    clickCell(0, 0);
    QGuiApplication::clipboard()->setText("x<y\t2\n");
    press(QKeySequence::Paste);
    EXPECT_EQ(cards(), (Cards{{"x(y", "2"}}));
    EXPECT_EQ(ProblemTexts(window.Problems()).size(), 0);
}

// The menu of a cell being typed in pastes as Ctrl+V does there, not the block into the cell.
TEST_F(ClipboardTest, TheMenuOfACellBeingTypedInPastesABlockAsRows)
{
    open("a\t1\nb\t2\n");
    clickCell(1, 0);
    QTest::keyClick(window.Table(), Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(qobject_cast<QLineEdit*>(editor), nullptr);
    QGuiApplication::clipboard()->setText("x\t7\ny\t8\n");
    QString chosen;
    // The menu waits for the person; this is the person, choosing the paste in it.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) {
            return;
        }
        for (QAction* action : menu->actions()) {
            if (action->text().startsWith(QCoreApplication::translate("QLineEdit", "&Paste"))) {
                chosen = action->text();
                action->trigger();
            }
        }
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Keyboard, editor->rect().center(),
                            editor->mapToGlobal(editor->rect().center()));
    QApplication::sendEvent(editor, &event);
    EXPECT_FALSE(chosen.isEmpty()) << "no menu with a paste opened";
    EXPECT_TRUE(Becomes([&] { return cards(); }, Cards{{"a", "1"}, {"x", "7"}, {"y", "8"}}));
}

// One line without a tab is for the cell: pasted into it, or into what is being typed there.
// A line with a tab is a spreadsheet's row of two cells: it fills the row's two sides.
TEST_F(ClipboardTest, OneLineEditsTheCellAndOneWithATabTheRow)
{
    open("a\t1\nb\t2\n");
    QGuiApplication::clipboard()->setText("дом, жилище\n");
    clickCell(1, 1);
    press(QKeySequence::Paste);
    EXPECT_EQ(cards(), (Cards{{"a", "1"}, {"b", "дом, жилище"}}));
    EXPECT_EQ(undoText(), "правку стороны");

    clickCell(0, 0);
    QTest::keyClick(window.Table(), Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(qobject_cast<QLineEdit*>(editor), nullptr);
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClicks(editor, " + ");
    press(QKeySequence::Paste);
    EXPECT_EQ(qobject_cast<QLineEdit*>(editor)->text(), "a + дом, жилище");
    EXPECT_EQ(window.Model().rowCount(), 2);
    QTest::keyClick(editor, Qt::Key_Escape);

    QGuiApplication::clipboard()->setText("cat\tкот\n");
    clickCell(0, 1);
    press(QKeySequence::Paste);
    EXPECT_EQ(cards(), (Cards{{"cat", "кот"}, {"b", "дом, жилище"}}));
    EXPECT_EQ(status(), "Вставлено карточек: 1, заменено строк: 1");
}

// Copy and cut put the chosen rows on the clipboard as plain text with tabs; the cut rows go
// in one step that undo brings back.
TEST_F(ClipboardTest, CopyAndCutPutTheChosenRowsOnTheClipboard)
{
    open("R&D\tНИОКР\nb\t2\nc\t3\n");
    clickCell(0, 0);
    QTest::mouseClick(window.Table()->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      window.Table()->visualRect(window.Model().index(2, 1)).center());
    press(QKeySequence::Copy);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasFormat("text/plain"));
    EXPECT_EQ(data->text(), "R&D\tНИОКР\nc\t3\n");
    EXPECT_EQ(status(), "Скопировано карточек: 2");
    EXPECT_EQ(window.Model().rowCount(), 3);

    clickCell(1, 1);
    press(QKeySequence::Cut);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "b\t2\n");
    EXPECT_EQ(cards(), (Cards{{"R&&D", "НИОКР"}, {"c", "3"}}));
    EXPECT_EQ(status(), "Вырезано карточек: 1");
    EXPECT_EQ(undoText(), "вырезание строк");
    window.Model().UndoStack().undo();
    EXPECT_EQ(cards(), (Cards{{"R&&D", "НИОКР"}, {"b", "2"}, {"c", "3"}}));
}

} // namespace
