// SPDX-License-Identifier: MIT
#include "maker/CardTableModel.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace {

using maker::CardRow;
using maker::CardTableModel;
using maker::ListContents;

// "first|second" for each row, joined by commas: a whole table in one readable string.
std::string table(const CardTableModel& model)
{
    std::string text;
    for (const CardRow& row : model.Rows()) {
        text +=
            (text.empty() ? "" : ",") + row.first.toStdString() + "|" + row.second.toStdString();
    }
    return text;
}

ListContents rows(std::initializer_list<std::pair<const char*, const char*>> sides)
{
    ListContents contents;
    for (const auto& [first, second] : sides) {
        contents.rows.push_back({QString::fromUtf8(first), QString::fromUtf8(second), {}, 0});
    }
    return contents;
}

class CardTableModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        model.ExchangeContents(rows({{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}}));
    }
    CardTableModel model;
};

struct EditCase {
    const char* name;
    std::function<void(CardTableModel&)> edit;
    const char* after;
};

// Every edit is one step: undo brings back the table before it, redo the one after.
TEST_F(CardTableModelTest, EveryEditUndoesAndRedoes)
{
    const EditCase cases[] = {
        {"edit a side", [](CardTableModel& m) { m.EditSide(1, 1, "два"); }, "a|1,b|два,c|3,d|4"},
        {"add a row in the middle", [](CardTableModel& m) { m.AddRow(2); }, "a|1,b|2,|,c|3,d|4"},
        {"add a row at the end", [](CardTableModel& m) { m.AddRow(4); }, "a|1,b|2,c|3,d|4,|"},
        {"remove rows apart and together",
         [](CardTableModel& m) {
             m.RemoveRows({3, 0, 1});
         },
         "c|3"},
        {"remove every row",
         [](CardTableModel& m) {
             m.RemoveRows({0, 1, 2, 3});
         },
         ""},
        {"move a row down", [](CardTableModel& m) { m.MoveRow(0, 1); }, "b|2,a|1,c|3,d|4"},
        {"move a row up to the top", [](CardTableModel& m) { m.MoveRow(3, 0); }, "d|4,a|1,b|2,c|3"},
        {"swap the sides of chosen rows",
         [](CardTableModel& m) {
             m.SwapSides({2, 0});
         },
         "1|a,b|2,3|c,d|4"},
        {"swap the sides of all rows", [](CardTableModel& m) { m.SwapAllSides(); },
         "1|a,2|b,3|c,4|d"},
        {"read the list again",
         [](CardTableModel& m) {
             m.Load(rows({{"x", "y"}}), "x");
         },
         "x|y"},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        model.UndoStack().clear();
        const std::string before = table(model);
        c.edit(model);
        EXPECT_EQ(table(model), c.after);
        ASSERT_EQ(model.UndoStack().count(), 1);
        model.UndoStack().undo();
        EXPECT_EQ(table(model), before);
        model.UndoStack().redo();
        EXPECT_EQ(table(model), c.after);
    }
}

TEST_F(CardTableModelTest, SeveralEditsUndoInReverseOrder)
{
    model.EditSide(0, 0, "A");
    model.MoveRow(0, 3);
    model.RemoveRows({0});
    EXPECT_EQ(table(model), "c|3,d|4,A|1");
    model.UndoStack().undo();
    EXPECT_EQ(table(model), "b|2,c|3,d|4,A|1");
    model.UndoStack().undo();
    model.UndoStack().undo();
    EXPECT_EQ(table(model), "a|1,b|2,c|3,d|4");
}

struct AmpersandCase {
    const char* name;
    const char* stored;
    const char* shown;
};

// A cell shows a side as the trainer's window does; what is typed is kept so that the window
// shows it as typed.
TEST_F(CardTableModelTest, CellsShowTheWindowsFormAndKeepTheFilesForm)
{
    const AmpersandCase cases[] = {
        {"no ampersand", "salt", "salt"},
        {"one shown ampersand", "salt && pepper", "salt & pepper"},
        {"two shown ampersands", "&&&&", "&&"},
        {"an ampersand at the end", "R&&", "R&"},
    };
    for (const AmpersandCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString stored = QString::fromUtf8(c.stored);
        const QString shown = QString::fromUtf8(c.shown);
        ASSERT_TRUE(model.EditSide(0, 1, shown));
        EXPECT_EQ(model.Rows()[0].second, stored);
        EXPECT_EQ(model.data(model.index(0, 1), Qt::DisplayRole).toString(), shown);
        EXPECT_EQ(model.data(model.index(0, 1), Qt::EditRole).toString(), shown);
    }
}

TEST_F(CardTableModelTest, AnAcceleratorMarkFromAFileShowsAsTheWindowShowsIt)
{
    model.ExchangeContents(rows({{"&Haus", "дом"}}));
    EXPECT_EQ(model.data(model.index(0, 0), Qt::DisplayRole).toString(), "Haus");
    EXPECT_EQ(model.Rows()[0].first, "&Haus"); // unedited rows are written as they came
}

// A '<' is kept as typed, not thrown away: the row says why it cannot be written, and the
// list does not save until the side is fixed.
TEST_F(CardTableModelTest, ASideWithALessThanSignIsKeptWithItsReason)
{
    EXPECT_TRUE(model.setData(model.index(0, 0), "a<b", Qt::EditRole));
    EXPECT_EQ(table(model), "a<b|1,b|2,c|3,d|4");
    EXPECT_EQ(model.data(model.index(0, 0), Qt::EditRole).toString(), "a<b");
    EXPECT_EQ(model.UndoStack().count(), 1);
    EXPECT_TRUE(model.HasErrors());
    const QString said = model.data(model.index(0, 0), Qt::AccessibleDescriptionRole).toString();
    EXPECT_TRUE(said.contains("ошибка: знак «<» в стороне")) << said.toStdString();
    EXPECT_FALSE(said.contains("--")) << said.toStdString(); // no command line in the window
    EXPECT_TRUE(model.data(model.index(0, 1), Qt::AccessibleDescriptionRole).isNull());

    // Another side's edit leaves it; fixing the side takes it away; undo brings it back.
    model.EditSide(0, 1, "один");
    EXPECT_TRUE(model.HasErrors());
    model.EditSide(0, 0, "a(b");
    EXPECT_FALSE(model.HasErrors());
    model.UndoStack().undo();
    EXPECT_TRUE(model.HasErrors());
}

TEST_F(CardTableModelTest, RepeatedSidesAreMarkedOnTheLaterRowUntilEditedAway)
{
    model.EditSide(2, 0, "a");
    const QModelIndex repeat = model.index(2, 0);
    EXPECT_FALSE(model.data(repeat, Qt::DecorationRole).isNull());
    EXPECT_TRUE(model.data(model.index(0, 0), Qt::DecorationRole).isNull());
    EXPECT_TRUE(model.data(model.index(2, 1), Qt::DecorationRole).isNull());
    EXPECT_EQ(model.data(repeat, Qt::AccessibleDescriptionRole).toString(),
              "первая сторона «a» уже была в строке 1");
    // Moving the first one below makes the other the repeat.
    model.MoveRow(0, 3);
    EXPECT_EQ(model.data(model.index(3, 0), Qt::AccessibleDescriptionRole).toString(),
              "первая сторона «a» уже была в строке 2");
    model.EditSide(3, 0, "e");
    EXPECT_TRUE(model.data(model.index(1, 0), Qt::DecorationRole).isNull());
    EXPECT_TRUE(model.data(model.index(3, 0), Qt::DecorationRole).isNull());
}

TEST_F(CardTableModelTest, ARowsNotesFollowItAndGoWhenItIsEdited)
{
    ListContents contents = rows({{"a", "1"}, {"b", ""}});
    contents.rows[1].notes.push_back({"2:3: предупреждение: пустая сторона", false});
    model.ExchangeContents(std::move(contents));
    const quint64 id = model.Rows()[1].id;
    model.MoveRow(1, 0);
    EXPECT_EQ(model.RowOfId(id), 0);
    EXPECT_EQ(model.headerData(0, Qt::Vertical, Qt::AccessibleTextRole).toString(), "Строка 1");
    EXPECT_TRUE(model.data(model.index(0, 1), Qt::AccessibleDescriptionRole)
                    .toString()
                    .contains("пустая сторона"));
    model.EditSide(0, 1, "два");
    EXPECT_TRUE(model.Rows()[0].notes.empty());
    model.UndoStack().undo();
    EXPECT_EQ(model.Rows()[0].notes.size(), 1u);
}

TEST_F(CardTableModelTest, AnErrorNoteBlocksSavingUntilItsRowIsFixedOrGone)
{
    ListContents contents = rows({{"a", "1"}});
    contents.rows[0].notes.push_back({"1:1: ошибка: полей в записи: 1, а нужен столбец 2", true});
    model.ExchangeContents(std::move(contents));
    EXPECT_TRUE(model.HasErrors());
    model.RemoveRows({0});
    EXPECT_FALSE(model.HasErrors());
    model.UndoStack().undo();
    EXPECT_TRUE(model.HasErrors());
}

} // namespace
