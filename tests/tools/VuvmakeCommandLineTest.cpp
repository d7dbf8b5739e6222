// SPDX-License-Identifier: MIT
// vuvmake's command line: the options in either form, and what it refuses.

#include "tools/vuvmake/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(CommandLine, ReadsOptionsInEitherForm)
{
    // Options come in every accepted form: "--opt=value", "--opt value", a short option with its
    // value glued on ("-oout.vuv"), and bare flags such as "-f". The single input file may stand
    // among them.
    const vuvmake::CommandLine line = vuvmake::ParseCommandLine(
        {"--from=csv", "in.txt", "--columns", "3,1", "-oout.vuv", "--name=A & B", "--replace-lt",
         "‹", "-f", "--separator", "semicolon", "--quotes=none", "--encoding", "windows-1251",
         "--html", "--stored", "--max-size=2G"});
    ASSERT_EQ(line.action, vuvmake::Action::Make) << line.problem;
    const vuvmake::Options& o = line.options;
    EXPECT_EQ(o.input, "in.txt");
    EXPECT_EQ(o.make.hint, reading::FormatHint::Csv);
    // "3,1" keeps the order it was given in and gives the pair (3, 1); it is not sorted.
    EXPECT_EQ(o.make.columns, std::make_pair(3, 1));
    EXPECT_EQ(o.output, "out.vuv");
    EXPECT_EQ(o.name, u"A & B");
    EXPECT_EQ(o.make.replaceLt, u'‹');
    EXPECT_TRUE(o.force);
    // The word "semicolon" turns into the character ';'.
    EXPECT_EQ(o.make.separator, u';');
    EXPECT_EQ(o.make.quotes, reading::Quotes::None);
    EXPECT_EQ(o.make.encoding, reading::InputEncoding::Windows1251);
    EXPECT_EQ(o.make.html, true);
    EXPECT_TRUE(o.make.stored);

    // A single character is accepted as a separator directly, and --no-html sets html to false
    // explicitly instead of leaving it unset.
    const vuvmake::Options plain =
        vuvmake::ParseCommandLine({"--separator=|", "--no-html", "a"}).options;
    EXPECT_EQ(plain.make.separator, u'|');
    EXPECT_EQ(plain.make.html, false);
    EXPECT_FALSE(plain.make.stored);
    // Without --columns, the columns value tests false, meaning none were chosen.
    EXPECT_FALSE(plain.make.columns);
    // Sizes use binary units: 2G is 2 << 30 = 2147483648 bytes. Without --max-size, the limit is
    // services::kReadLimit.
    EXPECT_EQ(o.maxSize, std::uint64_t{2} << 30);
    EXPECT_EQ(vuvmake::ParseCommandLine({"a.tsv"}).options.maxSize, services::kReadLimit);

    // "--" ends the options, so "-in" after it is the input file and not an option.
    const vuvmake::CommandLine dashed = vuvmake::ParseCommandLine({"-o", "x.vuv", "--", "-in"});
    EXPECT_EQ(dashed.options.input, "-in");
    // --help gives Help even though an unknown option follows it.
    EXPECT_EQ(vuvmake::ParseCommandLine({"x", "--help", "--bogus"}).action, vuvmake::Action::Help);
    EXPECT_EQ(vuvmake::ParseCommandLine({"-h"}).action, vuvmake::Action::Help);
}

TEST(CommandLine, RefusesWhatCannotBeUsed)
{
    // Each case pairs the arguments with the beginning of the expected problem text. Long messages
    // can therefore be given only up to the part that matters, as the separator cases do.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{}, "не указан входной файл"},
        {{"--bogus", "a.tsv"}, "неизвестный параметр «--bogus»"},
        {{"a.tsv", "b.tsv"}, "лишний аргумент «b.tsv»"},
        {{"-"}, "для стандартного ввода нужен -o ФАЙЛ.vuv"},
        {{"a.tsv", "--name"}, "параметру --name нужно значение"},
        {{"--from", "xls", "a"}, "--from ждёт одно из слов tsv, csv, а не «xls»"},
        {{"--separator", "tabs", "a"}, "--separator ждёт tab, comma"},
        {{"--separator", "\"", "a"}, "--separator ждёт tab, comma"},
        {{"--separator", " -", "a"},
         "--separator ждёт tab, comma, semicolon, pipe, space, один знак, не кавычку, или знак с "
         "пробелами, как в списке, набранном вручную (« - », « – », « — », « = », «: »), а не "
         "« -»"},
        {{"--quotes", "never", "a"}, "--quotes ждёт одно из слов csv, none"},
        {{"--encoding", "koi8-u", "a"}, "--encoding ждёт одно из слов utf-8, windows-1251"},
        {{"--html=yes", "a"}, "параметру --html не нужно значение"},
        {{"--name", "", "a"}, "--name: имя списка не может быть пустым"},
        {{"--columns", "0,2", "a"}, "--columns ждёт два номера"},
        {{"--columns", "1", "a"}, "--columns ждёт два номера"},
        {{"--columns", "1,2x", "a"}, "--columns ждёт два номера"},
        {{"--replace-lt", "ab", "a"}, "--replace-lt ждёт один знак"},
        {{"--replace-lt", "<", "a"}, "--replace-lt ждёт один знак"},
        {{"--name", "a<b", "a"}, "--name «a<b»: в имени списка не может быть «<» и «>»"},
        {{"--name", "a\nb", "a"}, "--name «a\\nb»: в имени списка не может быть перевода строки"},
        {{"-o", "-", "a"}, "-o: карточки пишутся только в файл"},
        {{"--max-size", "0", "a"}, "--max-size ждёт размер, например 2G или 500M, а не «0»"},
        {{"--max-size=1X", "a"}, "--max-size ждёт размер"},
        {{"a", "--max-size"}, "параметру --max-size нужно значение"},
    };
    for (const auto& [args, problem] : cases) {
        SCOPED_TRACE(problem);
        const vuvmake::CommandLine line = vuvmake::ParseCommandLine(args);
        EXPECT_EQ(line.action, vuvmake::Action::Refuse);
        // rfind with position 0 can only match at the start, so comparing its result to 0 tests
        // that the problem begins with the expected text.
        EXPECT_EQ(line.problem.rfind(problem, 0), 0u) << line.problem;
    }
}

} // namespace
