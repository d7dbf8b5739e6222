// SPDX-License-Identifier: MIT
#include "cardcheck/CardCheck.h"

#include "cardcheck/Tsv.h"
#include "tests/support/CardFiles.h"
#include "tools/vuvcheck/CommandLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace testing_support;

const std::string kHead = kUtf8Mark + kDeclaration + "\n<cardlist name=\"W\">\n";
// The information lines each case expects for a file that starts with kHead; they always stand at
// 1:1, before any other finding.
const std::string kMarkInfo = "f.vuv:1:1: сведения: кодировка: UTF-8 с меткой порядка байтов";
const std::string kButtonW = "f.vuv:1:1: сведения: кнопка открытия покажет «<W>»";

// The information line with the count of cards the trainer reads.
std::string trains(int cards)
{
    return "f.vuv:1:1: сведения: тренажёр прочитает карточек: " + std::to_string(cards);
}

// A two-sided text card on one line ending in a line break. Its opening tags take 16 and 17
// characters, so the first side starts at column 34, as many expected findings show.
std::string card(const std::string& first, const std::string& second)
{
    return "<card sides=\"2\"><side type=\"txt\">" + first + "</side><side type=\"txt\">" + second +
           "</side></card>\n";
}

// Every finding formatted with the name "f.vuv", in the order the result holds them, so
// expectations read "f.vuv:line:column: ...".
std::vector<std::string> lines(const cardcheck::CheckResult& result)
{
    std::vector<std::string> out;
    for (const cardcheck::Finding& finding : result.findings) {
        out.push_back(cardcheck::FormatFinding("f.vuv", finding));
    }
    return out;
}

struct CheckCase {
    std::string name;
    std::string bytes;
    std::vector<std::string> expected;
    // Expected value of result.lossOrDoubt: false only in cases that yield information lines
    // alone, true once any warning or error appears.
    bool lossOrDoubt;
};

// SCOPED_TRACE names the failing case, since all cases share one loop and one pair of checks.
void expectFindings(const std::vector<CheckCase>& cases)
{
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        const cardcheck::CheckResult result = cardcheck::CheckCardBytes(c.bytes);
        EXPECT_EQ(lines(result), c.expected);
        EXPECT_EQ(result.lossOrDoubt, c.lossOrDoubt);
    }
}

TEST(CheckCardBytes, SaysWhatTheTrainerReadsAndWhereItStops)
{
    // Columns in these cases count characters from 1 on the line. In "end of the file inside a
    // card", the 41 characters of tags and side before the end put it at 3:42. In the invalid
    // UTF-8 case, the side "b" is at column 59, so the byte after it is at 3:60, and no card is
    // trained.
    const std::vector<CheckCase> cases = {
        {"clean",
         kHead + card("cat", "кошка") + card("dog", "собака") + "</cardlist>",
         {kMarkInfo, kButtonW, trains(2)},
         false},
        {"Windows-1251 without a mark",
         kDeclaration + "<cardlist name=\"\xD1\xEB\xEE\xE2\xE0\">" +
             card("cat", "\xEA\xEE\xF8\xEA\xE0"),
         {"f.vuv:1:1: сведения: кодировка: Windows-1251 (байты файла — не UTF-8)",
          "f.vuv:1:1: сведения: кнопка открытия покажет «<Слова>»", trains(1)},
         false},
        {"empty file",
         "",
         {"f.vuv:1:1: сведения: кодировка: UTF-8 без метки порядка байтов",
          "f.vuv:1:1: сведения: надпись кнопки открытия не изменится", trains(0),
          "f.vuv:1:1: ошибка: файл пуст: карточек нет"},
         true},
        {"no tags at all",
         "just words",
         {"f.vuv:1:1: сведения: кодировка: UTF-8 без метки порядка байтов",
          "f.vuv:1:1: сведения: надпись кнопки открытия не изменится", trains(0),
          "f.vuv:1:11: ошибка: в файле нет ни одного тега: тренажёр не прочитает ни одной "
          "карточки"},
         true},
        {"a comment before the declaration",
         kUtf8Mark + "<!-- x -->\n" + kDeclaration + card("a", "b"),
         {kMarkInfo, "f.vuv:1:1: сведения: надпись кнопки открытия не изменится", trains(0),
          "f.vuv:1:1: ошибка: первым должен быть тег «<?xml version=\"1.0\" encoding=\"utf-8\"?>», "
          "а найден «<!-- x -->»: тренажёр не прочитает ни одной карточки"},
         true},
        {"single quotes, with cards after",
         kHead + card("a", "b") + "<card sides=\"2\"><side type='txt'>c</side>\n" + card("d", "e") +
             card("f", "g"),
         {kMarkInfo, kButtonW, trains(1),
          "f.vuv:4:17: ошибка: чтение останавливается здесь: найден тег «<side type='txt'>», а "
          "ожидался «<side type=\"txt\">»; дальше в файле ещё 2 тега <card sides=\"2\">: их "
          "тренажёр не прочитает"},
         true},
        {"end of the file inside a card",
         kHead + "<card sides=\"2\"><side type=\"txt\">a</side>",
         {kMarkInfo, kButtonW, trains(0),
          "f.vuv:3:34: предупреждение: первая сторона без второй: тренажёр её отбросит",
          "f.vuv:3:42: ошибка: чтение останавливается здесь: найден конец файла, а ожидался "
          "«<side type=\"txt\">»"},
         true},
        {"cards after the end of the list",
         kHead + card("a", "b") + "</cardlist>\n" + card("c", "d"),
         {kMarkInfo, kButtonW, trains(1),
          "f.vuv:4:1: ошибка: список закрыт тегом «</cardlist>»; дальше в файле ещё 1 тег <card "
          "sides=\"2\">: их тренажёр не прочитает"},
         true},
        {"no cards",
         kHead + "</cardlist>",
         {kMarkInfo, kButtonW, trains(0), "f.vuv:1:1: ошибка: в файле нет ни одной карточки"},
         true},
        {"invalid UTF-8 after a mark",
         kHead + card("a", "b\xC0\xAF"),
         {kMarkInfo, "f.vuv:1:1: сведения: надпись кнопки открытия не изменится", trains(0),
          "f.vuv:3:60: ошибка: байт 0xC0 не продолжает UTF-8, а файл начинается с метки UTF-8: "
          "тренажёр не прочитает ни одной карточки"},
         true},
    };
    // All cases run through the same check of the formatted lines and of lossOrDoubt.
    expectFindings(cases);
}

TEST(CheckCardBytes, WarnsOfWhatIsReadButProbablyNotMeant)
{
    // Each case here reads its cards but warns. lossOrDoubt is true for warnings as well as
    // errors, and the card count shows what is still trained.
    const std::vector<CheckCase> cases = {
        {"a first side without its second",
         kHead + "<card sides=\"2\"><side type=\"txt\">lone</side>\n" + card("a", "b"),
         {kMarkInfo, kButtonW, trains(1),
          "f.vuv:3:34: предупреждение: первая сторона без второй: тренажёр её отбросит"},
         true},
        {"an entity reference",
         kHead + card("rock &amp; roll", "рок-н-ролл"),
         {kMarkInfo, kButtonW, trains(1),
          "f.vuv:3:39: предупреждение: ссылка «&amp;» не раскрывается: окно покажет её знаки как "
          "есть, а «&» подчеркнёт следующий знак"},
         true},
        {"a single ampersand, and a doubled one that is fine",
         kHead + card("A & B", "A && B"),
         {kMarkInfo, kButtonW, trains(1),
          "f.vuv:3:36: предупреждение: одиночный «&» не будет показан, а подчеркнёт следующий "
          "знак; чтобы показать «&», напишите «&&»"},
         true},
        {"empty sides",
         kHead + card("", "x"),
         {kMarkInfo, kButtonW, trains(1), "f.vuv:3:34: предупреждение: пустая сторона"},
         true},
        {"Latin letters in a Russian word",
         kHead + card("cat", "кoшка"),
         {kMarkInfo, kButtonW, trains(1),
          "f.vuv:3:61: предупреждение: слово «кoшка» смешивает латинские и кириллические буквы"},
         true},
        {"the same question twice",
         kHead + card("cat", "кошка") + card("cat", "кот"),
         {kMarkInfo, kButtonW, trains(2),
          "f.vuv:4:34: предупреждение: первая сторона «cat» уже была в строке 3"},
         true},
    };
    // The cases share one check of lines and lossOrDoubt.
    expectFindings(cases);
}

TEST(CheckCardBytes, ListsEveryProblemOfOneFileInOrder)
{
    const std::string bytes =
        kHead + card("c&amp;t", "кoшка") + card("dog", "") + "<card sides=\"3\">\n" +
        "<card sides=\"2\"><side type=\"txt\">x</side><side type=\"img\">\n" + card("dog", "пёс");
    const std::vector<std::string> expected = {
        kMarkInfo,
        kButtonW,
        trains(2),
        "f.vuv:3:35: предупреждение: ссылка «&amp;» не раскрывается: окно покажет её знаки как "
        "есть, а «&» подчеркнёт следующий знак",
        "f.vuv:3:65: предупреждение: слово «кoшка» смешивает латинские и кириллические буквы",
        "f.vuv:4:61: предупреждение: пустая сторона",
        "f.vuv:5:1: ошибка: чтение останавливается здесь: найден тег «<card sides=\"3\">», а "
        "ожидался «<card sides=\"2\">»; дальше в файле ещё 2 тега <card sides=\"2\">: их тренажёр "
        "не прочитает",
        "f.vuv:6:34: предупреждение: первая сторона без второй",
        "f.vuv:6:42: ошибка: и здесь найден тег «<side type=\"img\">», а ожидался «<side "
        "type=\"txt\">»",
        "f.vuv:7:34: предупреждение: первая сторона «dog» уже была в строке 4",
    };
    // The expected lines are compared whole, so this also checks their order: by place in the file
    // after the three information lines.
    EXPECT_EQ(lines(cardcheck::CheckCardBytes(bytes)), expected);
}

// Findings at one place go out in a fixed order: a stop before the side or lone side that
// starts where it stands, and a repeated side's own findings at its start before the repeat.
TEST(CheckCardBytes, OrdersTheFindingsAtOnePlace)
{
    // The third card's second side is cut by <x> at column 59, where both the stop and its empty
    // side are reported. The fourth card's first side is cut by <y> at column 34.
    const std::string bytes = kHead + card("&x", "a кoт") + card("&x", "a кoт") +
                              "<card sides=\"2\"><side type=\"txt\">a</side><side "
                              "type=\"txt\"><x>\n<card sides=\"2\"><side type=\"txt\"><y>\n";
    const std::string ampersand = "предупреждение: одиночный «&» не будет показан, а подчеркнёт "
                                  "следующий знак; чтобы показать «&», напишите «&&»";
    const std::string mixed =
        "предупреждение: слово «кoт» смешивает латинские и кириллические буквы";
    const std::vector<std::string> expected = {
        kMarkInfo,
        kButtonW,
        trains(3),
        "f.vuv:3:34: " + ampersand,
        "f.vuv:3:62: " + mixed,
        "f.vuv:4:34: " + ampersand,
        "f.vuv:4:34: предупреждение: первая сторона «&x» уже была в строке 3",
        "f.vuv:4:60: предупреждение: вторая сторона «a кoт» уже была в строке 3",
        "f.vuv:4:62: " + mixed,
        "f.vuv:5:59: ошибка: чтение останавливается здесь: найден тег «<x>», а ожидался "
        "«</side>»; дальше в файле ещё 1 тег <card sides=\"2\">: их тренажёр не прочитает",
        "f.vuv:5:59: предупреждение: пустая сторона",
        "f.vuv:6:34: ошибка: и здесь найден тег «<y>», а ожидался «</side>»",
        "f.vuv:6:34: предупреждение: первая сторона без второй",
    };
    // At 4:34 the ampersand warning comes before the repeat, and at 5:59 the stop comes before the
    // empty side.
    EXPECT_EQ(lines(cardcheck::CheckCardBytes(bytes)), expected);
}

// Of a kind that can come on every card the first 100 are shown, and one line counts the rest
// where the first of them is; other kinds are shown as before.
TEST(CheckCardBytes, ShowsAHundredOfAKindAndCountsTheRestInOneLine)
{
    std::string bytes = kHead + card("R&D", "a");
    for (int i = 1; i <= 103; ++i) {
        bytes += card("", "s" + std::to_string(i));
    }
    const std::vector<std::string> found = lines(cardcheck::CheckCardBytes(bytes));
    ASSERT_EQ(found.size(), 3 + 1 + 100 + 1u);
    EXPECT_EQ(found[4], "f.vuv:4:34: предупреждение: пустая сторона");
    EXPECT_EQ(found[103], "f.vuv:103:34: предупреждение: пустая сторона");
    EXPECT_EQ(found[104], "f.vuv:104:34: предупреждение: и ещё 3 таких же находок (пустые "
                          "стороны), здесь и ниже: показаны первые 100");
    // The other kind is shown as before, not folded into the count.
    EXPECT_NE(found[3].find("f.vuv:3:35: предупреждение: одиночный «&»"), std::string::npos)
        << found[3];
}

TEST(CheckCardBytes, CountsTheCardsPastTheFirst512)
{
    std::string bytes = kHead;
    for (int i = 1; i <= 514; ++i) {
        bytes += card("q" + std::to_string(i), "a" + std::to_string(i));
    }
    const std::vector<std::string> found = lines(cardcheck::CheckCardBytes(bytes));
    // Three information lines and a single warning that counts the two cards past 512, at the
    // first of them.
    ASSERT_EQ(found.size(), 4u);
    EXPECT_EQ(found[2], trains(512));
    EXPECT_EQ(found[3], "f.vuv:515:1: предупреждение: тренируются только первые 512 карточек: "
                        "отсюда тренажёр не прочитает ещё 2 тега <card sides=\"2\">");
}

TEST(CheckCardBytes, CountsColumnsInCharactersOfEachEncoding)
{
    // A stop after a letter outside the basic plane and two Cyrillic letters: column 8 in
    // every encoding, though the bytes or code units before it differ.
    const std::string utf8 = kHead + "\xF0\x9F\x98\x80\xD0\x94\xD0\xB0 <card sides=\"3\">";
    const std::string stop = "f.vuv:3:5: ошибка: чтение останавливается здесь: найден тег «<card "
                             "sides=\"3\">», а ожидался «<card sides=\"2\">»";
    EXPECT_EQ(lines(cardcheck::CheckCardBytes(utf8)).back(), stop);
    // The same text as UTF-16 from Utf16File, checked for the same column; only the last finding
    // is compared.
    EXPECT_EQ(lines(cardcheck::CheckCardBytes(Utf16File(utf8, false))).back(), stop);
    const std::string cp1251 =
        kDeclaration + "\n<cardlist name=\"W\">\n\xC4\xE0 <card sides=\"3\">";
    EXPECT_EQ(lines(cardcheck::CheckCardBytes(cp1251)).back(),
              "f.vuv:3:4: ошибка: чтение останавливается здесь: найден тег «<card sides=\"3\">», "
              "а ожидался «<card sides=\"2\">»");
}

TEST(CheckCardBytes, QuotesFileTextSafelyAndShort)
{
    // Escape and control bytes, a CR LF and a two-byte C1 control: a quote of them must show each
    // as an escape, not write it raw.
    const std::string control = "\x1b]0;title\x07\x1b[2J\r\n\xC2\x85";
    const std::string longSide(200, 'x');
    const std::string bytes =
        kHead + card(control, "a") + card(control, "b") + card(longSide, "c") + card(longSide, "d");
    const std::vector<std::string> found = lines(cardcheck::CheckCardBytes(bytes));
    ASSERT_EQ(found.size(), 5u);
    // The CR LF in the first side breaks its line, so the next card starts on line 5.
    EXPECT_EQ(found[3], "f.vuv:5:34: предупреждение: первая сторона "
                        "«\\x1b]0;title\\x07\\x1b[2J\\r\\n\\u0085» уже была в строке 3");
    EXPECT_EQ(found[4], "f.vuv:8:34: предупреждение: первая сторона «" + std::string(80, 'x') +
                            "…» уже была в строке 7");
}

// Shapes that made the checker quadratic. At this size quadratic work takes hours; the
// test's CTest TIMEOUT is the guard.
TEST(CheckCardBytes, EveryPathologicalShapeChecksInLinearTime)
{
    const std::string head = kUtf8Mark + kDeclaration + "<cardlist name=\"P\">";
    const std::string abCard =
        "<card sides=\"2\"><side type=\"txt\">a</side><side type=\"txt\">b</side>";
    const auto repeated = [](const std::string& unit, std::size_t times) {
        std::string text;
        for (std::size_t i = 0; i < times; ++i) {
            text += unit;
        }
        return text;
    };
    struct Shape {
        std::string name;
        std::string bytes;
        std::size_t warnings;
        std::string last; // the last finding
    };
    constexpr std::size_t kCards = 30'000;
    // Each card's two sides repeat those of the card before, so every card after the first adds
    // two repeat findings.
    const std::string oneLine = head + repeated(abCard + "</card>", kCards);
    const std::string withoutEnd = head + repeated(abCard, kCards);
    // Half a million single ampersands in one side, each a warning of the same kind.
    const std::string ampersands = head + "<card sides=\"2\"><side type=\"txt\">" +
                                   repeated("& ", 500'000) + "</side><side type=\"txt\">x</side>";
    // The column of the n-th `what`: the first past the hundred shown of its kind.
    const auto column = [&](const std::string& bytes, const std::string& what, int n) {
        // at ends on the byte offset of the n-th occurrence. On this single line, the offset past
        // the mark plus one is the column the test expects.
        std::size_t at = bytes.find(what);
        while (--n > 0) {
            at = bytes.find(what, at + 1);
        }
        return std::to_string(at - kUtf8Mark.size() + 1);
    };
    // Two repeats a card after the first: the 101st is card 52's first side.
    const std::vector<Shape> shapes = {
        {"many cards on one line, the same sides", oneLine, 1 + 100 + 1,
         "f.vuv:1:" + column(oneLine, "a</side>", 52) + ": предупреждение: и ещё " +
             std::to_string(2 * (kCards - 1) - 100) +
             " таких же находок (повторы сторон), здесь и ниже: показаны первые 100"},
        {"cards without </card>", withoutEnd, 1 + 100 + 1,
         "f.vuv:1:" + column(withoutEnd, "a</side>", 52) + ": предупреждение: и ещё " +
             std::to_string(2 * (kCards - 1) - 100) +
             " таких же находок (повторы сторон), здесь и ниже: показаны первые 100"},
        {"the stop after a million line breaks",
         head + std::string(1'000'000, '\n') + "<card sides=\"2\"><side type=\"img\">", 0,
         "f.vuv:1000001:17: ошибка: чтение останавливается здесь: найден тег «<side "
         "type=\"img\">», а ожидался «<side type=\"txt\">»"},
        {"500 000 ampersands in a side", ampersands, 100 + 1,
         "f.vuv:1:" + column(ampersands, "& ", 101) +
             ": предупреждение: и ещё 499900 таких же находок (одиночные «&» и нераскрытые "
             "ссылки), здесь и ниже: показаны первые 100"},
        {"cards cut after their first side",
         head + repeated("<card sides=\"2\"><side type=\"txt\">x", kCards), 100 + 1,
         "f.vuv:1:" + std::to_string(head.size() - 3 + 100 * 34 + 34) + ": предупреждение: и ещё " +
             std::to_string(kCards - 100) +
             " таких же находок (первые стороны без вторых), здесь и ниже: показаны первые 100"},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        std::size_t warnings = 0;
        std::string last;
        // The overload with a callback hands over each finding as it is made. Only the count of
        // warnings and the last formatted line are kept, so nothing of the findings piles up.
        cardcheck::CheckCardBytes(shape.bytes, [&](const cardcheck::Finding& finding) {
            warnings += finding.severity == cardcheck::Severity::Warning ? 1 : 0;
            last = cardcheck::FormatFinding("f.vuv", finding);
        });
        EXPECT_EQ(warnings, shape.warnings);
        EXPECT_EQ(last, shape.last);
    }
}

TEST(CardsAsTsv, QuotesSidesThatHoldTabsBreaksQuotesOrAHeadersMark)
{
    // One card for each quoting rule: a tab, a CR LF, a double quote, a leading '#', a lone space,
    // an empty side on either side, and a side with the UTF-8 mark's bytes.
    const std::string bytes = kHead + card("plain", "простой") + card("a\tb", "two\r\nlines") +
                              card("say \"hi\"", "x") + card("#html:true", "x#") + card(" ", "") +
                              card("", "y") + card("\xEF\xBB\xBFz", "\xEF\xBB\xBF");
    // As expected here: quotes inside are doubled; "x#" stays bare, while a leading '#' is quoted;
    // an empty second side is written as "", while an empty first side stays bare; the mark's
    // bytes are kept inside quotes.
    EXPECT_EQ(cardcheck::CardsAsTsv(cardcheck::CheckCardBytes(bytes).trained),
              "plain\tпростой\n"
              "\"a\tb\"\t\"two\r\nlines\"\n"
              "\"say \"\"hi\"\"\"\tx\n"
              "\"#html:true\"\tx#\n"
              "\" \"\t\"\"\n"
              "\ty\n"
              "\"\xEF\xBB\xBFz\"\t\"\xEF\xBB\xBF\"\n");
}

TEST(CardsAsTsv, ExportsAWindows1251FileAsUtf8InFileOrder)
{
    // No mark and no line breaks: the sides' bytes are read as Windows-1251, and the TSV must come
    // out as UTF-8, card after card as in the file.
    const std::string bytes = kDeclaration + "<cardlist name=\"x\">" +
                              card("\xE4\xEE\xEC", "house") + card("\xEA\xEE\xF2", "cat");
    EXPECT_EQ(cardcheck::CardsAsTsv(cardcheck::CheckCardBytes(bytes).trained),
              "дом\thouse\nкот\tcat\n");
}

// Each finding about the list's name, by the characters the name holds.
TEST(CheckCardBytes, WarnsOfInvisibleFormatCharactersInTheListName)
{
    struct NameCase {
        const char* name;
        std::string listName;
        std::string warning; // empty: none
    };
    // The shared end of each expected warning: the button would show U+FFFD for each such
    // character.
    const std::string tail = "): кнопка открытия покажет каждый как «\uFFFD», а не применит";
    // An empty warning means the name must give no warning at all. Letters outside the basic plane
    // alone give none, while a tag character there counts as one.
    const std::vector<NameCase> cases = {
        {"plain Russian", "Слова", ""},
        {"a right-to-left override", "rtl\u202Ecod",
         "1 невидимый управляющий знак (первый — U+202E" + tail},
        {"isolates and marks", "\u2066a\u2069\u200E\u200F\u061C",
         "5 невидимых управляющих знаков (первый — U+2066" + tail},
        {"a tag character outside the basic plane", "a\U000E0041b",
         "1 невидимый управляющий знак (первый — U+E0041" + tail},
        {"letters outside the basic plane only", "\U0001D400\U0001D401", ""},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes =
            kUtf8Mark + kDeclaration + "<cardlist name=\"" + c.listName + "\">" + card("a", "b");
        std::vector<std::string> warnings;
        for (const std::string& line : lines(cardcheck::CheckCardBytes(bytes))) {
            if (line.find("предупреждение") != std::string::npos) {
                warnings.push_back(line);
            }
        }
        if (c.warning.empty()) {
            // front() is only evaluated for the message when the check fails, that is, when
            // warnings is not empty.
            EXPECT_TRUE(warnings.empty()) << warnings.front();
        } else {
            EXPECT_EQ(warnings,
                      std::vector<std::string>{
                          "f.vuv:1:" + std::to_string(kUtf8Mark.size() + kDeclaration.size() - 2) +
                          ": предупреждение: имя списка содержит " + c.warning});
        }
    }
}

} // namespace
