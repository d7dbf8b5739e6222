// SPDX-License-Identifier: MIT
// How a list says it was read: the settings the card maker shows come from here.
#include "reading/Import.h"
#include "tests/support/PeerFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace {

using reading::InputEncoding;
using reading::ListForm;
using testing_support::AnkiCollection;
using testing_support::AnkiNote;
using testing_support::AnkiPackage;
using testing_support::AnkiSchema;

// One input and the read choices expected back from it. Optional members are nullopt where that
// kind of list has no such choice: for example, a workbook reports no separator and no encoding.
struct Case {
    const char* what;
    // Called inside the loop, so the workbook and package cases build their files only when their
    // case runs; those lambdas capture sheets by reference, and sheets lives for the whole test.
    std::function<std::string()> bytes;
    std::function<void(reading::ReadingOptions&)> given; // the options a person set, if any
    ListForm form;
    std::optional<char16_t> separator;
    std::optional<InputEncoding> encoding;
    bool html;
    // The two columns the cards came from, counted from one as the cases show: the default is {1,
    // 2}, a guid column in column 1 moves it to {2, 3}, and a person's swap gives {2, 1}.
    std::pair<int, int> columns;
    std::optional<std::string> sheet;
};

// Captures the text by value, so each returned function owns its own copy and can be called at any
// later time.
std::function<std::string()> bytes(std::string text)
{
    return [text] {
        return text;
    };
}

// Leaves the options at their defaults, so the read makes every choice from the bytes alone.
void nothing(reading::ReadingOptions&) {}

TEST(ReadChoices, TheListSaysHowItWasRead)
{
    // Two sheets with different names, so that taking the first sheet and picking sheet "2" by
    // number can be told apart by the reported name.
    const testing_support::Sheets sheets = {{"Первый", {{"one", "один"}}},
                                            {"Слова", {{"Haus", "дом"}}}};
    // The UTF-16 case passes an explicit length of 18 (two mark bytes and sixteen bytes of text)
    // so the zero bytes stay in the string; a plain literal would end at the first zero.
    const Case cases[] = {
        {"semicolons with a comma in a cell",
         bytes("Haus;дом, Heim\nBaum;дерево\n"),
         nothing,
         ListForm::Text,
         u';',
         InputEncoding::Utf8,
         false,
         {1, 2},
         std::nullopt},
        {"Windows-1251 without a mark",
         bytes("Haus\t\xE4\xEE\xEC\nBaum\t\xE4\xE5\xF0\xE5\xE2\xEE\n"),
         nothing,
         ListForm::Text,
         u'\t',
         InputEncoding::Windows1251,
         false,
         {1, 2},
         std::nullopt},
        {"UTF-16 by its mark",
         bytes(std::string("\xFF\xFE"
                           "a\0,\0b\0\n\0c\0,\0d\0\n\0",
                           18)),
         nothing,
         ListForm::Text,
         u',',
         InputEncoding::Utf16Le,
         false,
         {1, 2},
         std::nullopt},
        {"the header's separator and HTML",
         bytes("#separator:colon\n#html:true\nHaus:<b>дом</b>\nBaum:дерево\n"),
         nothing,
         ListForm::Text,
         u':',
         InputEncoding::Utf8,
         true,
         {1, 2},
         std::nullopt},
        {"an id column is passed over",
         bytes("#guid column:1\nx1\tHaus\tдом\nx2\tBaum\tдерево\n"),
         nothing,
         ListForm::Text,
         u'\t',
         InputEncoding::Utf8,
         false,
         {2, 3},
         std::nullopt},
        {"the person's choices win over the file's",
         bytes("#html:true\nHaus;дом, Heim\nBaum;дерево, Holz\n"),
         [](reading::ReadingOptions& o) {
             // Each setting conflicts with the file or the guess: the file says HTML and splits on
             // semicolons, and the person asks for comma, Windows-1251, no HTML and swapped
             // columns. The expected choices repeat the person's values.
             o.make.separator = u',';
             o.make.encoding = InputEncoding::Windows1251;
             o.make.html = false;
             o.make.columns = std::pair(2, 1);
         },
         ListForm::Text,
         u',',
         InputEncoding::Windows1251,
         false,
         {2, 1},
         std::nullopt},
        // The bytes were not text in the encoding: nothing was split, so no separator.
        {"a UTF-8 mark before a byte UTF-8 does not have",
         bytes("\xEF\xBB\xBFHaus\t\xE4\n"),
         nothing,
         ListForm::Text,
         std::nullopt,
         InputEncoding::Utf8,
         false,
         {1, 2},
         std::nullopt},
        {"a workbook's first sheet",
         [&] { return testing_support::XlsxFile(sheets); },
         nothing,
         ListForm::Workbook,
         std::nullopt,
         std::nullopt,
         false,
         {1, 2},
         "Первый"},
        {"a sheet by its number is named",
         [&] { return testing_support::OdsFile(sheets); },
         [](reading::ReadingOptions& o) { o.sheet = "2"; },
         ListForm::Workbook,
         std::nullopt,
         std::nullopt,
         false,
         {1, 2},
         "Слова"},
        {"an Anki package's notes are HTML",
         [] {
             // The note has two fields, and nothing in the options mentions HTML, yet the case
             // expects html to be true for this package.
             return AnkiPackage(
                 AnkiCollection(AnkiSchema::Current, {{1, false, {"Haus", "дом"}, "Deutsch"}}),
                 "collection.anki21");
         },
         nothing,
         ListForm::Package,
         std::nullopt,
         std::nullopt,
         true,
         {1, 2},
         std::nullopt},
        {"a vocabulary",
         [] {
             return testing_support::KvtmlFile("Слова", {"de", "ru"}, {{"Haus", "дом"}});
         },
         nothing,
         ListForm::Vocabulary,
         std::nullopt,
         std::nullopt,
         false,
         {1, 2},
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reading::ReadingOptions options;
        // The options are filled in before the read, so a case's given settings reach ReadWordList
        // the same way a person's settings would.
        c.given(options);
        const reading::ImportedList list = reading::ReadWordList(c.bytes(), options);
        // The separator, encoding, HTML flag and columns are checked on made.read; the form and
        // the sheet name are checked on the list itself.
        const reading::ReadChoices& read = list.made.read;
        EXPECT_EQ(list.form, c.form);
        EXPECT_EQ(read.separator, c.separator);
        EXPECT_EQ(read.encoding, c.encoding);
        EXPECT_EQ(read.html, c.html);
        EXPECT_EQ(read.columns, c.columns);
        EXPECT_EQ(list.sheet, c.sheet);
    }
}

} // namespace
