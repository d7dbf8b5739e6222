// SPDX-License-Identifier: MIT
#include "maker/CardTableModel.h"

#include "findings/Finding.h"
#include "reading/Import.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {

using maker::CardRow;
using maker::CardTableModel;
using maker::ListContents;

// "first|second" for each row, joined by commas: a whole table in one readable string.
std::string table(const CardTableModel& model)
{
    std::string text;
    for (const CardRow& row : model.Rows()) {
        // Commas go only between rows, so an empty model gives "" and a row with two empty sides
        // shows as "|", as in "a|1,b|2,|,c|3,d|4".
        text +=
            (text.empty() ? "" : ",") + row.first.toStdString() + "|" + row.second.toStdString();
    }
    return text;
}

// Turns each pair of UTF-8 texts into a row in the given order, with its last two members left
// empty and zero.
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
        // Every test starts from the same four rows, so expected tables can be written as changes
        // to "a|1,b|2,c|3,d|4".
        model.ExchangeContents(rows({{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}}));
    }
    CardTableModel model;
};

// One table edit: a name for the trace, the edit applied to the four fresh rows, and the table
// expected after it, in the form table() gives.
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
             // Rows 3, 0 and 1 are given out of order, one apart from the other two; removing them
             // from a,b,c,d leaves only c.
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
             // Only rows 2 and 0 are swapped, whatever order they are named in; b and d keep their
             // sides.
             m.SwapSides({2, 0});
         },
         "1|a,b|2,3|c,d|4"},
        {"swap the sides of all rows", [](CardTableModel& m) { m.SwapAllSides(); },
         "1|a,2|b,3|c,4|d"},
        {"read the list again",
         [](CardTableModel& m) {
             // Loading another list replaces all four rows and is also one step, so undo returns
             // the earlier list.
             m.Load(rows({{"x", "y"}}), "x");
         },
         "x|y"},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp is called again so each case starts from the four rows, not from the table the
        // previous case left.
        SetUp();
        // Clearing the stack here makes the count below count only this case's own edit.
        model.UndoStack().clear();
        const std::string before = table(model);
        c.edit(model);
        EXPECT_EQ(table(model), c.after);
        // An ASSERT, since with more or fewer than one step the undo and redo below would compare
        // the wrong tables.
        ASSERT_EQ(model.UndoStack().count(), 1);
        model.UndoStack().undo();
        EXPECT_EQ(table(model), before);
        model.UndoStack().redo();
        EXPECT_EQ(table(model), c.after);
    }
}

TEST_F(CardTableModelTest, SeveralEditsUndoInReverseOrder)
{
    // Traced: A|1,b|2,c|3,d|4, then the move gives b|2,c|3,d|4,A|1, then removing row 0 gives the
    // table checked next.
    model.EditSide(0, 0, "A");
    model.MoveRow(0, 3);
    model.RemoveRows({0});
    EXPECT_EQ(table(model), "c|3,d|4,A|1");
    // The first undo brings back only the removed row; the next two undo the move and then the
    // edit, in that order.
    model.UndoStack().undo();
    EXPECT_EQ(table(model), "b|2,c|3,d|4,A|1");
    model.UndoStack().undo();
    model.UndoStack().undo();
    EXPECT_EQ(table(model), "a|1,b|2,c|3,d|4");
}

// stored is the card file's form, where a shown '&' is written "&&"; shown is what a cell displays
// and what a person types.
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
        // EditSide is given the shown form and returns true when it takes the edit.
        ASSERT_TRUE(model.EditSide(0, 1, shown));
        // Each shown '&' is stored doubled: "R&" is kept as "R&&", and "&&" as "&&&&".
        EXPECT_EQ(model.Rows()[0].second, stored);
        EXPECT_EQ(model.data(model.index(0, 1), Qt::DisplayRole).toString(), shown);
        // The edit role gives the shown form too, so an editor opened on the cell starts from what
        // the cell displayed.
        EXPECT_EQ(model.data(model.index(0, 1), Qt::EditRole).toString(), shown);
    }
}

TEST_F(CardTableModelTest, AnAcceleratorMarkFromAFileShowsAsTheWindowShowsIt)
{
    // A single '&' read from a file has no pair, so the cell shows the text without it.
    model.ExchangeContents(rows({{"&Haus", "дом"}}));
    EXPECT_EQ(model.data(model.index(0, 0), Qt::DisplayRole).toString(), "Haus");
    EXPECT_EQ(model.Rows()[0].first, "&Haus"); // unedited rows are written as they came
}

// A '<' is kept as typed, not thrown away: the row says why it cannot be written, and the
// list does not save until the side is fixed.
TEST_F(CardTableModelTest, ASideWithALessThanSignIsKeptWithItsReason)
{
    // setData with the edit role is the path an editor in the view takes; it accepts the text even
    // though the side cannot be written.
    EXPECT_TRUE(model.setData(model.index(0, 0), "a<b", Qt::EditRole));
    EXPECT_EQ(table(model), "a<b|1,b|2,c|3,d|4");
    EXPECT_EQ(model.data(model.index(0, 0), Qt::EditRole).toString(), "a<b");
    // The text that cannot be written is still one undo step, like any other edit.
    EXPECT_EQ(model.UndoStack().count(), 1);
    EXPECT_TRUE(model.HasErrors());
    // The reason is carried by the cell's accessible description, worded without vuvmake's
    // command-line option.
    const QString said = model.data(model.index(0, 0), Qt::AccessibleDescriptionRole).toString();
    EXPECT_TRUE(said.contains("ошибка: знак «<» в стороне")) << said.toStdString();
    EXPECT_FALSE(said.contains("--")) << said.toStdString(); // no command line in the window
    // Only the cell with the '<' gets the reason; the other side of the same row has none.
    EXPECT_TRUE(model.data(model.index(0, 1), Qt::AccessibleDescriptionRole).isNull());

    // Another side's edit leaves it; fixing the side takes it away; undo brings it back.
    model.EditSide(0, 1, "один");
    EXPECT_TRUE(model.HasErrors());
    // Replacing '<' with '(' clears the error; the undo below restores the '<' and the error with
    // it.
    model.EditSide(0, 0, "a(b");
    EXPECT_FALSE(model.HasErrors());
    model.UndoStack().undo();
    EXPECT_TRUE(model.HasErrors());
}

// Two sides to type into an empty row, and the findings expected for that row.
struct TypedCase {
    const char* name;
    const char* first;
    const char* second;
    std::vector<std::string> said; // the row's findings, as the maker words them
};

// What vuvmake says of a card read as a line of a list, without the place and the remedy, with
// the side it is on, as the maker says it of a row.
std::vector<std::string> vuvmakeSays(const std::string& first, const std::string& second)
{
    // The two sides are read as a single tab-separated line, the way vuvmake reads each line of a
    // list.
    reading::ReadingOptions options;
    options.make.separator = u'\t';
    const reading::ImportedList read = reading::ReadWordList(first + "\t" + second + "\n", options);
    // Columns count from 1 in UTF-16 units: the first side starts at 1, the tab follows it, and
    // the second side starts at its length plus 2; for "дом" a finding at column 5 or later is on
    // the second side.
    const std::size_t secondStarts = QString::fromStdString(first).size() + 2;
    std::vector<std::string> said;
    for (const findings::Finding& finding : read.made.findings) {
        // The remedy from "; замените" on is cut off; a message without it stays whole, since find
        // then gives npos.
        const std::string message = finding.message.substr(0, finding.message.find("; замените"));
        // Words the finding as the model words its notes: the side, the severity word, then the
        // message.
        said.push_back(std::string(finding.column >= secondStarts ? "вторая" : "первая") +
                       " сторона: " + findings::SeverityWord(finding.severity) + ": " + message);
    }
    return said;
}

// A card typed into the table is read by the rules vuvmake reads every card of a list by: the
// same findings, side by side.
TEST_F(CardTableModelTest, ATypedCardGetsTheFindingsVuvmakePrintsForIt)
{
    const TypedCase cases[] = {
        {"a Latin o and an empty side",
         "кoшка",
         "",
         {"первая сторона: предупреждение: слово «кoшка» смешивает латинские и кириллические буквы",
          "вторая сторона: предупреждение: пустая сторона"}},
        {"a '<' in the first side",
         "a<b",
         "меньше",
         {"первая сторона: ошибка: знак «<» в стороне: тренажёр обрезал бы её здесь"}},
        // vuvmake goes no further than a first side it cannot write.
        {"a '<' before a mixed word",
         "a<b",
         "кoт",
         {"первая сторона: ошибка: знак «<» в стороне: тренажёр обрезал бы её здесь"}},
        {"a '<' in the second side",
         "дом",
         "<кoт",
         {"вторая сторона: ошибка: знак «<» в стороне: тренажёр обрезал бы её здесь"}},
        {"an ampersand", "Haus & Hof", "дом и двор", {}},
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from one empty row, so no notes of the previous case remain.
        model.ExchangeContents(rows({{"", ""}}));
        model.EditSide(0, 0, QString::fromUtf8(c.first));
        model.EditSide(0, 1, QString::fromUtf8(c.second));
        std::vector<std::string> said;
        for (const maker::ListNote& note : model.Rows()[0].notes) {
            // The remedy is cut off at the same place vuvmakeSays cuts it, so the two lists can be
            // compared.
            said.push_back(note.text.section(QStringLiteral("; замените"), 0, 0).toStdString());
        }
        EXPECT_EQ(said, c.said);
        // The fixed list keeps the expectation readable; this check ties the model to what vuvmake
        // itself reports for the same line.
        EXPECT_EQ(said, vuvmakeSays(c.first, c.second));
    }
}

TEST_F(CardTableModelTest, ARowOfTwoEmptySidesIsNoCardAndHasNoFindings)
{
    // Row 4 is new, after the four rows; typing a mixed word and then clearing it leaves both
    // sides empty.
    model.AddRow(4);
    model.EditSide(4, 0, "кoт");
    model.EditSide(4, 0, "");
    // Neither the finding of the mixed word nor an empty-side warning stays on a row with both
    // sides empty.
    EXPECT_TRUE(model.Rows()[4].notes.empty());
    EXPECT_TRUE(model.data(model.index(4, 1), Qt::AccessibleDescriptionRole).isNull());
}

// The repeat marks are kept row by row rather than found again for the whole list: after any
// mix of edits, moves, swaps and undos they are what comparing every row would give.
TEST_F(CardTableModelTest, RepeatMarksFollowEveryKindOfChangeAsAFullComparisonWould)
{
    // The texts include "&&" and "" so that repeats of doubled ampersands and empty sides are
    // tried too.
    const QString texts[] = {"a", "b", "c", "&&", ""};
    // A fixed seed makes every run take the same 400 steps, so a failing step and its table can be
    // reproduced.
    std::mt19937 random(7);
    const auto pick = [&](int below) {
        // max(below, 1) keeps the modulus nonzero when the table has no rows; pick(0) then gives
        // 0.
        return static_cast<int>(random() % static_cast<unsigned>(std::max(below, 1)));
    };
    for (int step = 0; step < 400; ++step) {
        const int count = model.rowCount();
        // Eight outcomes: edits get two of them, then add, remove, move, swap chosen rows, swap
        // all or undo, and redo.
        switch (pick(8)) {
        case 0:
        case 1:
            model.EditSide(pick(count), pick(2), CardTableModel::Shown(texts[pick(5)]));
            break;
        case 2:
            model.AddRow(pick(count + 1));
            // If the added row did appear, one of the count+1 rows gets a first side; pick(4)
            // leaves the empty text out.
            model.EditSide(model.rowCount() > count ? pick(count + 1) : 0, 0, texts[pick(4)]);
            break;
        case 3:
            // Only with two or more rows; the two picks may name the same row.
            if (count > 1) {
                model.RemoveRows({pick(count), pick(count)});
            }
            break;
        case 4:
            model.MoveRow(pick(count), pick(count));
            break;
        case 5:
            model.SwapSides({pick(count), pick(count)});
            break;
        case 6:
            // One time in four every side is swapped, otherwise one step is undone.
            pick(4) == 0 ? model.SwapAllSides() : model.UndoStack().undo();
            break;
        default:
            model.UndoStack().redo();
            break;
        }
        for (int row = 0; row < model.rowCount(); ++row) {
            for (const int side : {0, 1}) {
                const auto text = [&](int r) {
                    const CardRow& card = model.Rows()[static_cast<std::size_t>(r)];
                    return side == 0 ? card.first : card.second;
                };
                // The reference: the earliest earlier row whose same side holds the same text, or
                // -1; an empty side is never a repeat.
                int first = -1;
                for (int earlier = 0; earlier < row && first < 0 && !text(row).isEmpty();
                     ++earlier) {
                    // The loop stops at the first match because it runs only while first is
                    // negative; for first sides a, b, a the third row gives 0.
                    first = text(earlier) == text(row) ? earlier : -1;
                }
                // The step, row, side and whole table are printed so a failure can be traced.
                ASSERT_EQ(model.RepeatOf(row, side), first)
                    << "step " << step << ", row " << row << ", side " << side << ": "
                    << table(model);
            }
        }
    }
}

TEST_F(CardTableModelTest, RepeatedSidesAreMarkedOnTheLaterRowUntilEditedAway)
{
    // Row 2 now repeats row 0's first side "a": only the later row is marked, and only on that
    // side.
    model.EditSide(2, 0, "a");
    const QModelIndex repeat = model.index(2, 0);
    EXPECT_FALSE(model.data(repeat, Qt::DecorationRole).isNull());
    EXPECT_TRUE(model.data(model.index(0, 0), Qt::DecorationRole).isNull());
    EXPECT_TRUE(model.data(model.index(2, 1), Qt::DecorationRole).isNull());
    // Rows are counted from 1 in the words, so row 0 is named "строке 1".
    EXPECT_EQ(model.data(repeat, Qt::AccessibleDescriptionRole).toString(),
              "первая сторона «a» уже была в строке 1");
    // Moving the first one below makes the other the repeat.
    model.MoveRow(0, 3);
    EXPECT_EQ(model.data(model.index(3, 0), Qt::AccessibleDescriptionRole).toString(),
              "первая сторона «a» уже была в строке 2");
    // With the second "a" gone, neither row is marked any more.
    model.EditSide(3, 0, "e");
    EXPECT_TRUE(model.data(model.index(1, 0), Qt::DecorationRole).isNull());
    EXPECT_TRUE(model.data(model.index(3, 0), Qt::DecorationRole).isNull());
}

TEST_F(CardTableModelTest, ARowsNotesFollowItAndGoWhenItIsEdited)
{
    ListContents contents = rows({{"a", "1"}, {"b", ""}});
    // A note read with the list: its text and false; the note in the next test is given true and
    // makes HasErrors true.
    contents.rows[1].notes.push_back({"2:3: предупреждение: пустая сторона", false});
    model.ExchangeContents(std::move(contents));
    // The id stays with the row through the move, so RowOfId finds it at its new place.
    const quint64 id = model.Rows()[1].id;
    model.MoveRow(1, 0);
    EXPECT_EQ(model.RowOfId(id), 0);
    // Row headers count from 1 for screen readers.
    EXPECT_EQ(model.headerData(0, Qt::Vertical, Qt::AccessibleTextRole).toString(), "Строка 1");
    EXPECT_TRUE(model.data(model.index(0, 1), Qt::AccessibleDescriptionRole)
                    .toString()
                    .contains("пустая сторона"));
    // Editing a side of the noted row drops the note read for it; undo brings it back.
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
    // Removing the only row with an error note leaves no error; undo brings the row and the error
    // back.
    model.RemoveRows({0});
    EXPECT_FALSE(model.HasErrors());
    model.UndoStack().undo();
    EXPECT_TRUE(model.HasErrors());
}

// The rows with notes are kept as an index through every change, so that the findings list
// does not walk all rows: after each step they are what a walk over every row finds.
TEST_F(CardTableModelTest, TheNotedRowsFollowEveryKindOfChange)
{
    ListContents contents = rows({{"a", "1"}, {"b", ""}, {"c", "3"}, {"d", "4"}, {"e", "5"}});
    contents.rows[1].notes.push_back({"2:3: предупреждение: пустая сторона", false});
    contents.rows[4].notes.push_back({"5:1: ошибка: полей в записи: 1", true});
    model.ExchangeContents(std::move(contents));
    // The reference walk over every row, compared with NotedRows after each step.
    const auto scan = [&] {
        std::vector<std::size_t> noted;
        for (std::size_t row = 0; row < model.Rows().size(); ++row) {
            if (!model.Rows()[row].notes.empty()) {
                noted.push_back(row);
            }
        }
        return noted;
    };
    ASSERT_EQ(model.NotedRows(), (std::vector<std::size_t>{1, 4}));

    struct Step {
        const char* name;
        std::function<void(CardTableModel&)> change;
        std::vector<std::size_t> noted; // "" a b* c d e* before the first move
    };
    // Traced from "" a b* c d e*: the typed "кoт" in row 3 mixes scripts; removing rows 2 and 4
    // takes b and d, leaving "" a кoт* e*; the moves shift each mark with its row.
    const Step steps[] = {
        {"a row added above", [](CardTableModel& m) { m.AddRow(0); }, {2, 5}},
        {"a side with a finding typed",
         [](CardTableModel& m) { m.EditSide(3, 0, "кoт"); },
         {2, 3, 5}},
        {"a noted and a plain row removed",
         [](CardTableModel& m) {
             m.RemoveRows({2, 4});
         },
         {2, 3}},
        {"the removal undone", [](CardTableModel& m) { m.UndoStack().undo(); }, {2, 3, 5}},
        {"a noted row moved to the top", [](CardTableModel& m) { m.MoveRow(3, 0); }, {0, 3, 5}},
        {"a noted row moved to the end", [](CardTableModel& m) { m.MoveRow(0, 5); }, {2, 4, 5}},
        {"a noted row moved past a plain one",
         [](CardTableModel& m) { m.MoveRow(2, 3); },
         {3, 4, 5}},
        {"a plain row moved past noted ones",
         [](CardTableModel& m) { m.MoveRow(1, 4); },
         {2, 3, 5}},
        {"the last row's sides swapped", [](CardTableModel& m) { m.SwapSides({5}); }, {2, 3, 5}},
        {"all sides swapped", [](CardTableModel& m) { m.SwapAllSides(); }, {2, 3, 5}},
        {"a read note edited away", [](CardTableModel& m) { m.EditSide(2, 0, "два"); }, {3, 5}},
        {"a typed finding edited away", [](CardTableModel& m) { m.EditSide(5, 0, "кот"); }, {3}},
        {"both edits undone",
         [](CardTableModel& m) {
             // Undoes both edits, the later one first, so the read note and the typed finding
             // return.
             m.UndoStack().undo();
             m.UndoStack().undo();
         },
         {2, 3, 5}},
        {"both swaps undone",
         [](CardTableModel& m) {
             // Swapping sides keeps a row's notes, so undoing both swaps changes no marks.
             m.UndoStack().undo();
             m.UndoStack().undo();
         },
         {2, 3, 5}},
        {"the last move undone", [](CardTableModel& m) { m.UndoStack().undo(); }, {3, 4, 5}},
        {"another list loaded",
         [](CardTableModel& m) {
             // The loaded list has one noted row, so only row 0 is marked after the load.
             ListContents other = rows({{"x", ""}, {"y", "1"}});
             other.rows[0].notes.push_back({"1:3: предупреждение: пустая сторона", false});
             m.Load(std::move(other), "чтение");
         },
         {0}},
        {"the load undone", [](CardTableModel& m) { m.UndoStack().undo(); }, {3, 4, 5}},
        {"all undone", [](CardTableModel& m) { m.UndoStack().setIndex(0); }, {1, 4}},
        {"all redone",
         [](CardTableModel& m) { m.UndoStack().setIndex(m.UndoStack().count()); },
         {0}},
    };
    // The steps run in order on one model, each starting from the state the step before it left.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change(model);
        // Checked both against the walk over every row and against the traced positions.
        EXPECT_EQ(model.NotedRows(), scan()) << table(model);
        EXPECT_EQ(model.NotedRows(), step.noted) << table(model);
    }
}

} // namespace
