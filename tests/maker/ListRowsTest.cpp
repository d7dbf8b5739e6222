// SPDX-License-Identifier: MIT
#include "maker/ListLoader.h"
#include "tests/support/PeerFiles.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The texts of a row's notes, one line each.
std::string notesOf(const maker::CardRow& row)
{
    std::string texts;
    for (const maker::ListNote& note : row.notes) {
        texts += note.text.toStdString() + "\n";
    }
    return texts;
}

// In a workbook every finding is on the row of the record it is about, not only a broken
// record's error: a click on it goes there, and an edit of another row keeps it.
TEST(ListRows, AWorkbooksFindingsAreOnTheirRecordsRows)
{
    const testing_support::Sheets sheets = {
        {"Слова", {{"a", "1"}, {"b<x", "2"}, {"c", "3", "лишнее"}, {"d", "4"}}}};
    const struct {
        const char* name;
        std::function<std::string(const testing_support::Sheets&)> make;
    } workbooks[] = {{"words.ods", testing_support::OdsFile},
                     {"words.xlsx", testing_support::XlsxFile}};
    for (const auto& workbook : workbooks) {
        SCOPED_TRACE(workbook.name);
        const testing_support::TempDir dir;
        const auto path = dir.WriteFile(workbook.name, workbook.make(sheets));
        const maker::LoadedList list =
            maker::LoadList(QString::fromStdString(path.string()), reading::ReadingOptions{});
        const std::vector<maker::CardRow>& rows = list.contents.rows;
        ASSERT_EQ(rows.size(), 4u);
        EXPECT_EQ(notesOf(rows[0]), "");
        EXPECT_NE(notesOf(rows[1]).find("ошибка: знак «<»"), std::string::npos) << notesOf(rows[1]);
        EXPECT_NE(notesOf(rows[2]).find("лишние поля пропускаются"), std::string::npos)
            << notesOf(rows[2]);
        EXPECT_EQ(notesOf(rows[3]), "");
        EXPECT_TRUE(list.contents.looseNotes.empty());
    }
}

// Past the findings kept of one kind, a short record's row still has its error, in the same
// words as the first ones: what to do in the table.
TEST(ListRows, EveryShortRecordSaysWhatToTypePastTheFindingsKept)
{
    std::string text;
    for (int i = 1; i <= 150; ++i) {
        text += "w" + std::to_string(i) + "\n";
    }
    const testing_support::TempDir dir;
    const auto path = dir.WriteFile("words.txt", text);
    const maker::LoadedList list =
        maker::LoadList(QString::fromStdString(path.string()), reading::ReadingOptions{});
    const std::vector<maker::CardRow>& rows = list.contents.rows;
    ASSERT_EQ(rows.size(), 150u);
    for (const std::size_t row : {std::size_t{0}, std::size_t{149}}) {
        SCOPED_TRACE(row);
        EXPECT_NE(notesOf(rows[row]).find("ошибка: полей в записи: 1, а нужен столбец 2; впишите "
                                          "недостающую сторону в эту строку"),
                  std::string::npos)
            << notesOf(rows[row]);
    }
}

} // namespace
