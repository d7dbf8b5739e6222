// SPDX-License-Identifier: MIT
// What vuvcheck would warn about in the written file, vuvmake warns about in the same words at
// the input's position; the file is still written and the run counts as a success.

#include "VuvmakeRun.h"
#include "cardcheck/CardCheck.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One input case. bytes is written as w.tsv. cards is how many cards the trainer must read from
// w.vuv. checkerWarns must match CheckCardBytes' lossOrDoubt exactly. options go before the input
// path on the command line.
struct Warned {
    const char* name;
    std::string bytes;
    std::vector<std::string> warnings; // after the file name, every warning in order
    std::size_t cards;
    bool checkerWarns; // vuvcheck warns about the written file too
    std::vector<std::string> options = {};
};

std::string repeated(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += "same\tсаме" + std::to_string(i) + "\n";
    }
    return text;
}

// With one column for both sides, each repeated line repeats both sides at one place: the
// first side is named before the second, from line 2 to line last.
std::vector<std::string> bothSidesAgain(int last)
{
    // With columns 1 and 1, the second column "саме0" begins at column 6, after "same" and the
    // tab, so it is reported once as extra. This warning comes before the repeats and is not one
    // of the twenty named ones.
    std::vector<std::string> warnings = {
        ":1:6: предупреждение: лишние поля пропускаются, здесь и в других записях: карточка "
        "берёт столбцы 1 и 1"};
    // Both sides come from column 1, so both warnings for a line point at column 1, with the first
    // side before the second.
    for (int line = 2; line <= last; ++line) {
        for (const char* which : {"первая", "вторая"}) {
            warnings.push_back(":" + std::to_string(line) + ":1: предупреждение: " + which +
                               " сторона «same» уже была в строке 1");
        }
    }
    return warnings;
}

// Appends the closing "и ещё N" line after the named warnings, as the last entry the test expects.
std::vector<std::string> withSummary(std::vector<std::string> warnings, const std::string& summary)
{
    warnings.push_back(summary);
    return warnings;
}

const std::vector<Warned> kWarned = {
    {"NulBytesInAText",
     std::string("cat\tкошка\ndog\tсо\0ба\0ка\n", 34),
     {": предупреждение: в тексте нулевых байтов (NUL): 2, первый в строке 2: в тексте их не "
      "бывает, и окно их не покажет; проверьте, тот ли это файл"},
     2,
     false},
    {"SameFirstSide",
     "cat\tкошка\ndog\tсобака\n\"cat\"\tкот\n",
     {":3:1: предупреждение: первая сторона «cat» уже была в строке 1"},
     3,
     true},
    {"SameSecondSideAfterAMultiLineField",
     "\"a\nb\"\tx\nc\tx\n",
     {":3:3: предупреждение: вторая сторона «x» уже была в строке 2"},
     2,
     true},
    {"MixedAlphabets",
     "the кoшка\tcat\n",
     {":1:5: предупреждение: слово «кoшка» смешивает латинские и кириллические буквы"},
     1,
     true},
    {"EmptySides",
     "\tб\nв\t\"\"\n",
     {":1:1: предупреждение: пустая сторона", ":2:3: предупреждение: пустая сторона"},
     2,
     true},
    {"ExtraFieldsOnceForTheFile",
     "a\tб\tx\nc\tд\ty\tz\n",
     {":1:5: предупреждение: лишние поля пропускаются, здесь и в других записях: карточка "
      "берёт столбцы 1 и 2"},
     2,
     false},
    {"RepeatsPastTheTwentiethSummed",
     repeated(24),
     {":2:1: предупреждение: первая сторона «same» уже была в строке 1",
      ":3:1: предупреждение: первая сторона «same» уже была в строке 1",
      ":4:1: предупреждение: первая сторона «same» уже была в строке 1",
      ":5:1: предупреждение: первая сторона «same» уже была в строке 1",
      ":6:1: предупреждение: первая сторона «same» уже была в строке 1",
      ":7:1: предупреждение: первая сторона «same» уже была в строке 1",
      ":8:1: предупреждение: первая сторона «same» уже была в строке 1",
      ":9:1: предупреждение: первая сторона «same» уже была в строке 1",
      ":10:1: предупреждение: первая сторона «same» уже была в строке 1",
      ":11:1: предупреждение: первая сторона «same» уже была в строке 1",
      ":12:1: предупреждение: первая сторона «same» уже была в строке 1",
      ":13:1: предупреждение: первая сторона «same» уже была в строке 1",
      ":14:1: предупреждение: первая сторона «same» уже была в строке 1",
      ":15:1: предупреждение: первая сторона «same» уже была в строке 1",
      ":16:1: предупреждение: первая сторона «same» уже была в строке 1",
      ":17:1: предупреждение: первая сторона «same» уже была в строке 1",
      ":18:1: предупреждение: первая сторона «same» уже была в строке 1",
      ":19:1: предупреждение: первая сторона «same» уже была в строке 1",
      ":20:1: предупреждение: первая сторона «same» уже была в строке 1",
      ":21:1: предупреждение: первая сторона «same» уже была в строке 1",
      ":22:1: предупреждение: и ещё 3 повтора сторон, которые уже были выше"},
     24,
     true},
    // Both sides repeat: the twenty named are the first in the input, whichever side.
    {"RepeatsOfBothSidesNamedInInputOrder",
     [] {
         std::string text;
         for (int i = 0; i < 13; ++i) {
             text += "same\tодно\n";
         }
         return text;
     }(),
     {":2:1: предупреждение: первая сторона «same» уже была в строке 1",
      ":2:6: предупреждение: вторая сторона «одно» уже была в строке 1",
      ":3:1: предупреждение: первая сторона «same» уже была в строке 1",
      ":3:6: предупреждение: вторая сторона «одно» уже была в строке 1",
      ":4:1: предупреждение: первая сторона «same» уже была в строке 1",
      ":4:6: предупреждение: вторая сторона «одно» уже была в строке 1",
      ":5:1: предупреждение: первая сторона «same» уже была в строке 1",
      ":5:6: предупреждение: вторая сторона «одно» уже была в строке 1",
      ":6:1: предупреждение: первая сторона «same» уже была в строке 1",
      ":6:6: предупреждение: вторая сторона «одно» уже была в строке 1",
      ":7:1: предупреждение: первая сторона «same» уже была в строке 1",
      ":7:6: предупреждение: вторая сторона «одно» уже была в строке 1",
      ":8:1: предупреждение: первая сторона «same» уже была в строке 1",
      ":8:6: предупреждение: вторая сторона «одно» уже была в строке 1",
      ":9:1: предупреждение: первая сторона «same» уже была в строке 1",
      ":9:6: предупреждение: вторая сторона «одно» уже была в строке 1",
      ":10:1: предупреждение: первая сторона «same» уже была в строке 1",
      ":10:6: предупреждение: вторая сторона «одно» уже была в строке 1",
      ":11:1: предупреждение: первая сторона «same» уже была в строке 1",
      ":11:6: предупреждение: вторая сторона «одно» уже была в строке 1",
      ":12:1: предупреждение: и ещё 4 повтора сторон, которые уже были выше"},
     13,
     true},
    {"BothSidesFromOneColumnFirstSideFirst",
     repeated(12),
     withSummary(bothSidesAgain(11),
                 ":12:1: предупреждение: и ещё 2 повтора сторон, которые уже были выше"),
     12,
     true,
     {"--columns", "1,1"}},
    {"PicturesAndClozesOnceForTheFile",
     "#html:true\n<img src=a.png>a\t{{c1::b}}\nc<img src=c.png>\t{{c2::d::hint}}\n",
     {":2:1: предупреждение: картинки не переносятся: <img> пропущена, здесь и в других записях",
      ":2:18: предупреждение: пропуск {{c1::…}} записан своим текстом, без подсказки, здесь и в "
      "других записях"},
     2,
     false},
    {"LooseQuotesOnceForTheFile",
     "a\t\"b\" c\n\"d\te\n",
     {":1:3: предупреждение: кавычка в начале поля не закрыта перед разделителем: поле прочитано "
      "как текст вместе с кавычками, здесь и в других записях"},
     2,
     false},
    {"AnUnsureSeparatorNamesTheOther",
     "\n\na;b,c\n",
     {":3:1: предупреждение: разделитель выбран наугад: точка с запятой, хотя запятая делит записи "
      "так же; задайте --separator"},
     1,
     false},
    {"StoredSidesWithALoneAmpersandAsTheCheckerSays",
     "R&D\tНИОКР && co\nTom &amp; Jerry\tx\n",
     {":1:2: предупреждение: одиночный «&» не будет показан, а подчеркнёт следующий знак; чтобы "
      "показать «&», напишите «&&»",
      ":2:5: предупреждение: ссылка «&amp;» не раскрывается: окно покажет её знаки как есть, а «&» "
      "подчеркнёт следующий знак"},
     2,
     true,
     {"--stored"}},
    {"ALineThatLooksLikeAHeader",
     "#vim: noet\ta\n",
     {":1:1: предупреждение: строка «#vim: noet\\ta» похожа на строку заголовка, но ключ «vim» "
      "неизвестен: она читается как запись"},
     1,
     false},
};

// Lets gtest name a failing row by its name instead of dumping its bytes and vectors.
void PrintTo(const Warned& row, std::ostream* out)
{
    *out << row.name;
}

class WarningTest : public testing::TestWithParam<Warned> {};

TEST_P(WarningTest, WarnsAndStillWrites)
{
    const Warned& c = GetParam();
    const testing_support::TempDir dir;
    const auto input = dir.WriteFile("w.tsv", c.bytes);
    // The options come before the input path, as a user would type them.
    std::vector<std::string> args = c.options;
    args.push_back(input.string());
    const vuvmake_test::RunResult run = vuvmake_test::Run(args);
    // Warnings never turn the run into a failure; the status stays 0 and the file is still
    // written.
    EXPECT_EQ(run.status, 0);
    std::vector<std::string> warnings;
    // Collects, for each place the input path appears in err, the text from just after the path to
    // the next newline. This yields strings like ":3:1: предупреждение: …", while lines that do
    // not contain the path are ignored. If the last line has no newline, find gives npos and
    // substr takes the rest of err.
    for (std::size_t at = run.err.find(input.string()); at != std::string::npos;
         at = run.err.find(input.string(), at + 1)) {
        const std::size_t start = at + input.string().size();
        warnings.push_back(run.err.substr(start, run.err.find('\n', start) - start));
    }
    EXPECT_EQ(warnings, c.warnings);
    // The output takes the input's stem beside it, so w.tsv gives w.vuv.
    const std::string bytes = vuvmake_test::ReadBytes(dir.path() / "w.vuv");
    EXPECT_EQ(vuvmake_test::TrainerReads(bytes).cards.size(), c.cards);
    // Cases whose warning is only about reading the input, such as extra fields, pictures, loose
    // quotes, a guessed separator, a header-like line or NUL bytes, expect the checker to find no
    // loss or doubt. The others expect the checker to flag the written file too.
    EXPECT_EQ(cardcheck::CheckCardBytes(bytes).lossOrDoubt, c.checkerWarns);
}

// Each test is named by its row's name, so a failure points straight at the case in kWarned.
INSTANTIATE_TEST_SUITE_P(Inputs, WarningTest, testing::ValuesIn(kWarned),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
