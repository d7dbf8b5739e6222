// SPDX-License-Identifier: MIT
#include "maker/ListSaver.h"

#include "tests/support/TempDir.h"

#include <QDir>
#include <QString>

#include <gtest/gtest.h>

namespace {

using testing_support::TempDir;

// The question before a split names the trainer's limit and what will be written: every part
// of a short set, the first ones and the last of a long one, and a whole file that stays.
TEST(ListSaverTest, TheSplitQuestionNamesWhatItWrites)
{
    struct Case {
        const char* what;
        std::size_t cards;
        bool wholeFileThere; // cards.vuv from an earlier save in one file
        std::vector<QString> said;
        std::vector<QString> unsaid;
    };
    const Case cases[] = {
        {"two parts, each named",
         600,
         false,
         {"не больше 512 карточек, а в списке их 600", "несколько файлов (2)",
          "«cards-1.vuv» — список «Tom & Jerry 1/2», карточек: 300",
          "«cards-2.vuv» — список «Tom & Jerry 2/2», карточек: 300"},
         {"ещё", "останется"}},
        {"a long set: the first parts, how many more, the last",
         3000,
         false,
         {"несколько файлов (6)", "«cards-3.vuv» — список «Tom & Jerry 3/6», карточек: 500",
          "… и ещё файлов: 3, последний из них:\n«cards-6.vuv» — список «Tom & Jerry 6/6»"},
         {"cards-4.vuv", "cards-5.vuv"}},
        {"a whole file of the same name stays", 600, true, {"«cards.vuv» останется как есть"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        if (c.wholeFileThere) {
            dir.WriteFile("cards.vuv", "");
        }
        const std::vector<maker::CardRow> rows(c.cards, maker::CardRow{"a", "б", {}, 0});
        const QString output = QString::fromStdString((dir.path() / "cards.vuv").string());
        const maker::ListSaver saver(rows, output, "Tom & Jerry");
        const QString question = saver.PartsQuestion();
        EXPECT_TRUE(question.contains(
            QDir::toNativeSeparators(QString::fromStdString(dir.path().string()))));
        for (const QString& text : c.said) {
            EXPECT_TRUE(question.contains(text)) << text.toStdString() << "\n in\n"
                                                 << question.toStdString();
        }
        for (const QString& text : c.unsaid) {
            EXPECT_FALSE(question.contains(text)) << text.toStdString() << "\n in\n"
                                                  << question.toStdString();
        }
    }
}

} // namespace
