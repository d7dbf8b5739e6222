// SPDX-License-Identifier: MIT
// What the window says about a list tells a person what to do with the window's own settings:
// no program name and no command-line option reaches anything it shows.
#include "ProblemTexts.h"
#include "ScriptedQuestions.h"
#include "maker/ImportPanel.h"
#include "maker/MakerWindow.h"
#include "tests/support/PeerFiles.h"
#include "tests/support/TempDir.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QStatusBar>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

using maker::MakerWindow;
using maker_testing::ScriptedQuestions;
using testing_support::TempDir;

// Every text the window shows or would speak: the findings, the status line, the boxes it asked
// to show, the panel's controls, the table's cells, the menus and every tool tip.
QStringList shownTexts(const MakerWindow& window, const ScriptedQuestions& questions)
{
    // Starts from the problem texts the script kept, since ScriptedQuestions::Problem builds no
    // widget that findChildren could reach.
    QStringList texts = questions.problems;
    texts << window.windowTitle() << window.statusBar()->currentMessage();
    // findChildren searches the whole tree below the window, so nested panel controls are covered,
    // and every widget gives its tool tip and accessible texts whatever its kind.
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        texts << widget->toolTip() << widget->accessibleName() << widget->accessibleDescription();
        // The casts are tried in order and one branch is taken per widget; a widget of no listed
        // kind adds only the three texts above.
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            texts << label->text();
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            texts << button->text();
        } else if (const auto* line = qobject_cast<const QLineEdit*>(widget)) {
            texts << line->text() << line->placeholderText();
        } else if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
            for (int i = 0; i < combo->count(); ++i) {
                texts << combo->itemText(i);
            }
        } else if (const auto* list = qobject_cast<const QListView*>(widget)) {
            // A list view gives its entries in both roles, so a finding's tool tip counts as much
            // as its line.
            texts << maker_testing::ProblemTexts(list) +
                         maker_testing::ProblemTexts(list, Qt::ToolTipRole);
        }
    }
    // Menu and toolbar commands are actions, not widgets, so they are walked separately.
    for (const QAction* action : window.findChildren<QAction*>()) {
        texts << action->text() << action->toolTip() << action->statusTip();
    }
    // The table's cells live in its model, not in child widgets, so every row and column is read
    // in the display and tool tip roles.
    const QAbstractItemModel* table = window.Table()->model();
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount(); ++column) {
            for (const int role : {Qt::DisplayRole, Qt::ToolTipRole}) {
                texts << table->index(row, column).data(role).toString();
            }
        }
    }
    return texts;
}

// One file to open, an optional step the person takes after opening it, and a phrase the window
// must show somewhere.
struct Case {
    const char* name;
    const char* file;
    std::string bytes;
    std::function<void(MakerWindow&)> then; // a setting the person changes after opening
    const char* said;                       // the window's words for what to do
};

// The Utf8ChosenForWindows1251 case runs this after the file is open, so the window's words must
// follow a setting changed after the first read.
void chooseUtf8(MakerWindow& window)
{
    QComboBox* encoding = window.Panel()->Encoding();
    encoding->setCurrentIndex(encoding->findText("UTF-8"));
}

TEST(WindowWords, EveryRemedyIsSaidInTheWindowsTerms)
{
    const Case cases[] = {
        {"SeparatorGuessedBetweenTwo", "words.txt", "a,b;c\nd,e;f\n", nullptr,
         "делит записи так же; выберите разделитель в настройках чтения"},
        {"TagInAPlainSide", "words.txt", "a<br>b\tc\n", nullptr,
         "если поля — HTML, отметьте «Поля в HTML», и теги уберутся"},
        {"HeadingsSkipped", "words.txt", "Слово\tПеревод\ncat\tкот\n", nullptr,
         "выберите «Карточка» в поле «Первая строка», если это карточка"},
        {"LessThanInASide", "words.txt", "a<b\tc\n", nullptr,
         "замените его или выберите знак в поле «Вместо «<» писать»"},
        {"Utf8ChosenForWindows1251", "words.txt", "\xE4\xEE\xEC\thouse\n", chooseUtf8,
         "не читается как UTF-8, а в поле «Кодировка» выбрана UTF-8"},
        {"OneLineNotInTheFilesUtf8", "words.txt", "я\tb\n\xE9\tc\n", nullptr,
         "исправьте эту строку или выберите в поле «Кодировка» Windows-1251"},
        {"VocabularyOfOneLanguage", "words.kvtml",
         testing_support::KvtmlFile("Слова", {"Deutsch"}, {{"Haus"}}), nullptr,
         "нужен язык 2 (столбцы сторон в настройках чтения — это языки словаря по порядку)"},
        {"NumberFormatNotShown", "words.xlsx",
         testing_support::XlsxWithStyles(
             "<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"B1\" s=\"1\"><v>0.5</v></c></row>", "",
             "<numFmts><numFmt numFmtId=\"164\" formatCode=\"# ?/?\"/></numFmts>"
             "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"164\"/></cellXfs>"),
         nullptr, "а здесь так его не показать: сохраните книгу как .ods или CSV"},
        // Past the bound: the size the file reports is enough, nothing of it is read.
        {"PastTheSizeRead", "big.txt", "", nullptr,
         "; такой файл здесь не открыть: разделите список на части"},
    };
    // Each case gets its own folder, script and window, so no text from an earlier case can
    // satisfy a later one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::filesystem::path file = dir.WriteFile(c.file, c.bytes);
        // Empty bytes mark the oversized case: the file grows to 2^30 + 1 bytes, one past 1 GiB,
        // without the test writing those bytes.
        if (c.bytes.empty()) {
            std::filesystem::resize_file(file, (std::uintmax_t{1} << 30) + 1);
        }
        ScriptedQuestions questions;
        MakerWindow window(questions);
        window.show();
        // The path goes straight to OpenFile, so the script's openPath is not needed here.
        window.OpenFile(QString::fromStdString(file.string()));
        if (c.then) {
            c.then(window);
        }
        // Joined with newlines for the phrase search, so one phrase cannot match across two texts
        // unless it holds a newline itself.
        const QStringList texts = shownTexts(window, questions);
        const QString all = texts.join('\n');
        EXPECT_TRUE(all.contains(QString::fromUtf8(c.said))) << all.toStdString();
        // Each text is checked on its own for the program names and for "--", the mark of a
        // command-line option; case is ignored, so "VUVMAKE" fails too.
        for (const QString& text : texts) {
            for (const char* word : {"vuvmake", "vuvcheck", "--"}) {
                EXPECT_FALSE(text.contains(word, Qt::CaseInsensitive))
                    << word << " in: " << text.toStdString();
            }
        }
    }
}

} // namespace
