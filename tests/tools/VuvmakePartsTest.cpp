// SPDX-License-Identifier: MIT
// The pieces of vuvmake, each through a table: the table reader, the HTML cleaning, the header
// lines, the command line and the terminal-safe quoting.

#include "tests/support/TextHelpers.h"
#include "vuvmake/CommandLine.h"
#include "vuvmake/HeaderLines.h"
#include "vuvmake/HtmlField.h"
#include "vuvmake/TableReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::U16;
using testing_support::Utf8;

// One table text with the records and field offsets the reader must give for it; each case is read
// by a fresh reader.
struct TableCase {
    const char* name;
    std::string text;
    char16_t separator;
    std::vector<std::vector<std::string>> records;
    // The offsets run on across records, each being the UTF-16 index where a field starts, at its
    // opening quote if it is quoted. In "\"x,\r\ny\",z\r\nw\r" they are 0 for the quoted field, 8
    // for z and 11 for w.
    std::vector<std::size_t> fieldOffsets; // of every field, in order
};

TEST(TableReader, ReadsRecordsAsPythonsCsvDoes)
{
    // In the blank-lines case, \r\n, \n and \r each end a line, none of the blank lines makes a
    // record, and a sits at index 4. A quoted empty field, unlike a blank line, still makes a
    // record of one empty field.
    const std::vector<TableCase> cases = {
        {"empty fields at both ends", "\ta\t\n", u'\t', {{"", "a", ""}}, {0, 1, 3}},
        {"a quote inside an unquoted field is text", "a\"b\t\"\"\n", u'\t', {{"a\"b", ""}}, {0, 4}},
        {"quoted separators and line breaks",
         "\"x,\r\ny\",z\r\nw\r",
         u',',
         {{"x,\r\ny", "z"}, {"w"}},
         {0, 8, 11}},
        {"blank lines are no records", "\r\n\n\ra\n\n", u'\t', {{"a"}}, {4}},
        {"a quoted empty line is a record", "\"\"\n", u'\t', {{""}}, {0}},
    };
    for (const TableCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::u16string text = U16(c.text);
        vuvmake::TableReader reader(text, c.separator);
        std::vector<vuvmake::Diagnostic> problems;
        vuvmake::Record record;
        std::vector<std::vector<std::string>> records;
        std::vector<std::size_t> offsets;
        // Next refills the same record on each call and returns false once the text is used up.
        // Problems gathers diagnostics over the whole text, so the check below covers every
        // record.
        while (reader.Next(record, problems)) {
            records.emplace_back();
            for (const vuvmake::Field& field : record.fields) {
                records.back().push_back(Utf8(field.text));
                offsets.push_back(field.offset);
            }
        }
        EXPECT_EQ(records, c.records);
        EXPECT_EQ(offsets, c.fieldOffsets);
        EXPECT_TRUE(problems.empty());
    }
}

TEST(TableReader, SourceOffsetsStepOverDoubledQuotes)
{
    // The second field starts at index 2 with its quote, and each doubled quote inside it stands
    // for one quote in the field's text.
    const std::u16string text = u"x\t\"a\"\"b\"\"\"\n";
    vuvmake::TableReader reader(text, u'\t');
    std::vector<vuvmake::Diagnostic> problems;
    vuvmake::Record record;
    ASSERT_TRUE(reader.Next(record, problems));
    const vuvmake::Field& field = record.fields.at(1);
    ASSERT_EQ(Utf8(field.text), "a\"b\"");
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < field.text.size(); ++i) {
        offsets.push_back(reader.SourceOffset(field, i));
    }
    // SourceOffset maps each character of the unquoted text back into the source. a is at 3, and
    // the quote from the first doubled pair is at 4, its first quote. b is at 6, and the last
    // quote is at 7, the first of the closing three.
    EXPECT_EQ(offsets, (std::vector<std::size_t>{3, 4, 6, 7}));
}

// The cases show that the first non-blank line decides. In the first case the comma on the second
// line still leaves a semicolon, in the fourth the semicolon sits inside quotes, and a line with
// neither sign gives a comma.
TEST(TableReader, CsvSeparatorIsSemicolonOnlyWithoutCommasOutsideQuotes)
{
    const std::vector<std::pair<std::u16string, char16_t>> cases = {
        {u"a;b\nc,d\n", u';'},      {u"\"a,b\";c\n", u';'}, {u"a;b,c\n", u','},
        {u"\n\n\"x;y\",z\n", u','}, {u"plain\n", u','},
    };
    for (const auto& [text, separator] : cases) {
        SCOPED_TRACE(Utf8(text));
        EXPECT_EQ(vuvmake::CsvSeparator(text, 0), separator);
    }
}

TEST(HtmlField, CleansTagsBreaksAndReferences)
{
    // Any spelling of <br>, in any case, with a slash, with attributes or as a closing tag,
    // becomes a line break, while <brother> is an ordinary tag and is dropped. References are
    // decoded, with U+FFFD for zero, a lone surrogate or a number past Unicode. A reference
    // without its semicolon, an unknown name, a reference without digits, or a < that begins no
    // complete tag stays as written.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a<br>b<BR/>c<br />d<Br class=\"x\">e</br>f", "a\nb\nc\nd\ne\nf"},
        {"<b>bold</b> <span style=\"x\">s</span><!-- c -->", "bold s"},
        {"<brother>x</brother>", "x"},
        {"&amp;&lt;&gt;&quot;&apos;&nbsp;&eacute;&Omega;", "&<>\"'\u00A0éΩ"},
        {"&#1071;&#x44f;&#X1F600;&#0;&#xD800;&#99999999999;", "Яя😀\uFFFD\uFFFD\uFFFD"},
        {"&amp &unknown; &#; &#x; &", "&amp &unknown; &#; &#x; &"},
        {"a < b, 3<4, <", "a < b, 3<4, <"},
        {"<b unclosed", "<b unclosed"},
    };
    for (const auto& [field, plain] : cases) {
        SCOPED_TRACE(field);
        EXPECT_EQ(Utf8(vuvmake::CleanHtmlField(U16(field))), plain);
    }
}

TEST(HtmlField, OriginsPointAtWhatEachCharacterCameFrom)
{
    std::vector<std::size_t> origins;
    // Each origin is the index in the field of what made that character: a at 3 after <i>, the <
    // at 8 where &lt; begins, the line break at 12 where <br> begins, and b at 16.
    EXPECT_EQ(vuvmake::CleanHtmlField(u"<i>a</i>&lt;<br>b", &origins), u"a<\nb");
    EXPECT_EQ(origins, (std::vector<std::size_t>{3, 8, 12, 16}));
}

TEST(HeaderLines, ReadsSeparatorAndHtmlAndSkipsTheRest)
{
    struct Case {
        std::u16string text;
        std::optional<char16_t> separator;
        bool html;
        std::size_t dataStart;
    };
    // dataStart is the UTF-16 length of the header lines with their breaks: 16 for
    // "#separator:tab\r\n" plus 12 for "#html:true\r\n" gives 28. Names and values match without
    // regard to case, and unknown headers such as #deck are skipped. A blank line does not end the
    // headers, and a space after the colon is itself the separator. Nothing after the first data
    // line is read as a header.
    const std::vector<Case> cases = {
        {u"#separator:tab\r\n#html:true\r\na\tb\n", u'\t', true, 28},
        {u"#separator:Semicolon\n#deck:x\n#notetype column:2\na", u';', false, 48},
        {u"#separator: \n#HTML:False\n", u' ', false, 25},
        {u"#separator:pipe\n\n#html:true\nx", u'|', true, 28},
        {u"a\tb\n#html:true\n", std::nullopt, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.text));
        std::vector<vuvmake::Diagnostic> problems;
        const vuvmake::HeaderSettings settings = vuvmake::ReadHeaderLines(c.text, problems);
        EXPECT_EQ(settings.separator, c.separator);
        EXPECT_EQ(settings.html, c.html);
        EXPECT_EQ(settings.dataStart, c.dataStart);
        EXPECT_TRUE(problems.empty());
    }
}

TEST(CommandLine, ReadsOptionsInEitherForm)
{
    // Each option form appears once: --from=csv has its value attached, --columns takes it from
    // the next argument, and -o has it glued on. 3,1 takes the first side from column 3 and the
    // second side from column 1.
    const vuvmake::CommandLine line =
        vuvmake::ParseCommandLine({"--from=csv", "in.txt", "--columns", "3,1", "-oout.vuv",
                                   "--name=A & B", "--replace-lt", "‹", "-f", "--max-size=2G"});
    ASSERT_EQ(line.action, vuvmake::Action::Make) << line.problem;
    const vuvmake::Options& o = line.options;
    EXPECT_EQ(o.input, "in.txt");
    EXPECT_EQ(o.format, vuvmake::InputFormat::Csv);
    EXPECT_EQ(o.firstColumn, 3);
    EXPECT_EQ(o.secondColumn, 1);
    EXPECT_EQ(o.output, "out.vuv");
    EXPECT_EQ(o.name, u"A & B");
    EXPECT_EQ(o.replaceLt, u'‹');
    EXPECT_TRUE(o.force);
    // The G suffix multiplies by 2 to the 30th, so 2G is 2147483648 bytes. Without --max-size the
    // limit is platform::kReadLimit.
    EXPECT_EQ(o.maxSize, std::uint64_t{2} << 30);
    EXPECT_EQ(vuvmake::ParseCommandLine({"a.tsv"}).options.maxSize, platform::kReadLimit);

    // After --, an argument starting with a dash is the input, not an option.
    const vuvmake::CommandLine dashed = vuvmake::ParseCommandLine({"-o", "x.vuv", "--", "-in"});
    EXPECT_EQ(dashed.options.input, "-in");
    // --help gives Help even with an input before it and an unknown option after it.
    EXPECT_EQ(vuvmake::ParseCommandLine({"x", "--help", "--bogus"}).action, vuvmake::Action::Help);
}

TEST(CommandLine, RefusesWhatCannotBeUsed)
{
    // Column numbers start at 1, so 0,2 is refused just like a single number or trailing letters.
    // --replace-lt takes exactly one character, and not < itself. A line break in --name is shown
    // escaped as \n in the message.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{}, "не указан входной файл"},
        {{"--bogus", "a.tsv"}, "неизвестный параметр «--bogus»"},
        {{"a.tsv", "b.tsv"}, "лишний аргумент «b.tsv»"},
        {{"-"}, "для стандартного ввода нужен -o ФАЙЛ.vuv"},
        {{"a.tsv", "--name"}, "параметру --name нужно значение"},
        {{"--from", "xls", "a"}, "--from ждёт tsv или csv, а не «xls»"},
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
        // rfind from position 0 can only match at the start, so a case may give just the beginning
        // of a longer message, as the --max-size=1X case does.
        EXPECT_EQ(line.problem.rfind(problem, 0), 0u) << line.problem;
    }
}

} // namespace
