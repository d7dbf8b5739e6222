// SPDX-License-Identifier: MIT
// The pieces of the reading, each through a table: the table reader, the separator guess, the
// HTML cleaning, the header lines and the input's encoding.

#include "findings/Remedy.h"
#include "reading/HeaderLines.h"
#include "reading/HtmlField.h"
#include "reading/InputText.h"
#include "reading/SeparatorGuess.h"
#include "reading/TableReader.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using testing_support::U16;
using testing_support::Utf8;

// One text for the table reader, with every record it should yield and the position of every
// field.
struct TableCase {
    const char* name;
    std::string text;
    char16_t separator;
    std::vector<std::vector<std::string>> records;
    // Positions in UTF-16 units of the text after U16. In the quoted-speech case, "yes" is at 16
    // because each Cyrillic letter counts as one unit, not as its UTF-8 bytes. A quoted field's
    // position is its opening quote: in "\"x,\r\ny\",z\r\nw\r" the fields are at 0, 8 and 11.
    std::vector<std::size_t> fieldOffsets; // of every field, in order
    reading::Quotes quotes = reading::Quotes::Lenient;
    // Left empty when the case expects no loose field; the loop then checks that none are loose.
    std::vector<bool> loose = {}; // of every field, when any is loose
};

TEST(TableReader, ReadsRecordsAsPythonsCsvDoes)
{
    // Worked positions: "\ta\t\n" gives 0, 1 and 3, with an empty field on each side of "a".
    // "\r\n\n\ra\n\n" puts "a" at 4, because the blank lines before it yield no records. Lone \r,
    // \n and \r\n each end a record. An odd run of quotes yields half of the doubled quotes as
    // text, and its last quote closes the field.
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
        {"text after the closing quote: the quotes are text",
         "\"Да,\" сказал он\tyes\n",
         u'\t',
         {{"\"Да,\" сказал он", "yes"}},
         {0, 16},
         reading::Quotes::Lenient,
         {true, false}},
        {"a quote never closed is text to the separator",
         "a\t\"b\tc\nd\te\n",
         u'\t',
         {{"a", "\"b", "c"}, {"d", "e"}},
         {0, 2, 5, 7, 9},
         reading::Quotes::Lenient,
         {false, true, false, false, false}},
        {"a closing quote is the last of an odd run",
         "\"\"\"a\"\"\"\t\"\"\"\"\n",
         u'\t',
         {{"\"a\"", "\""}},
         {0, 8}},
        {"no quotes at all",
         "\"a\tb\"\t\"\"\n",
         u'\t',
         {{"\"a", "b\"", "\"\""}},
         {0, 3, 6},
         reading::Quotes::None},
    };
    for (const TableCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::u16string text = U16(c.text);
        reading::TableReader reader(text, c.separator, 0, c.quotes);
        reading::Record record;
        std::vector<std::vector<std::string>> records;
        std::vector<std::size_t> offsets;
        std::vector<bool> loose;
        // Next reuses the same Record each time, so the fields of each record are copied out
        // before the next call.
        while (reader.Next(record)) {
            records.emplace_back();
            for (const reading::Field& field : record.fields) {
                records.back().push_back(Utf8(field.Text()));
                offsets.push_back(field.offset);
                loose.push_back(field.looseQuote);
            }
        }
        EXPECT_EQ(records, c.records);
        EXPECT_EQ(offsets, c.fieldOffsets);
        // The loose flags are checked case by case only where a case lists them; everywhere else a
        // single loose field fails the test.
        if (!c.loose.empty()) {
            EXPECT_EQ(loose, c.loose);
        } else {
            EXPECT_EQ(std::count(loose.begin(), loose.end(), true), 0);
        }
    }
}

TEST(TableReader, SourceOffsetsStepOverDoubledQuotes)
{
    // Indices are x0, tab 1, opening quote 2, a3, doubled quote 4–5, b6, doubled quote 7–8,
    // closing quote 9.
    const std::u16string text = u"x\t\"a\"\"b\"\"\"\n";
    reading::TableReader reader(text, u'\t');
    reading::Record record;
    ASSERT_TRUE(reader.Next(record));
    const reading::Field& field = record.fields.at(1);
    ASSERT_EQ(Utf8(field.Text()), "a\"b\"");
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < field.Text().size(); ++i) {
        offsets.push_back(reading::TableReader::SourceOffset(field, i));
    }
    // Each quote in the field's text maps to the first quote of its doubled pair: a→3, quote→4,
    // b→6, quote→7. So an offset taken in the unquoted text can be traced back into the source.
    EXPECT_EQ(offsets, (std::vector<std::size_t>{3, 4, 6, 7}));
}

TEST(SeparatorGuess, TakesTheSeparatorThatSplitsTheMostRecordsAlike)
{
    using reading::FormatHint;
    struct Case {
        const char* name;
        std::u16string text;
        FormatHint hint;
        char16_t separator;
        std::optional<char16_t> alsoFits;
        bool html = false;
        bool typed = false;     // the separator is typed with its spaces
        bool alsoTyped = false; // the other that fits is
    };
    // Three lines of forty semicolon fields and two lines of two comma fields: the semicolon wins,
    // three records to two, so a record's field count does not add weight.
    std::u16string fortyFields = u"a";
    for (int i = 1; i < 40; ++i) {
        fortyFields += u";a";
    }
    fortyFields += u"\n";
    // As the cases show, ties go to tab first, then semicolon before comma, and a Csv hint puts
    // comma before tab; alsoFits names the runner-up. With nothing splitting, the hint's own
    // separator is taken, or tab with no hint. A separator always followed by a space is passed
    // over if another splits. A separator typed with spaces loses to a spreadsheet one.
    const std::vector<Case> cases = {
        {"records of many fields count as those of few do",
         fortyFields + fortyFields + fortyFields + u"p,q\nr,s\n", FormatHint::None, u';',
         std::nullopt},
        {"semicolons with commas in the cells", u"дом, жилище;house, home\nкот;cat\nа, б, в;abc\n",
         FormatHint::None, u';', std::nullopt},
        {"tabs in a csv", u"one, two\tраз, два\nthree\tтри\n", FormatHint::Csv, u'\t',
         std::nullopt},
        {"commas inside quotes do not count", u"\"a;b\",c\n\"d;e\",f\n", FormatHint::None, u',',
         std::nullopt},
        {"pipes", u"a|b\nc|d\n", FormatHint::None, u'|', std::nullopt},
        {"a lone different line does not decide", u"a,b\nc,d\ne;f\n", FormatHint::None, u',',
         std::nullopt},
        {"blank rows do not count", u";\n;\n;\na,b\n", FormatHint::None, u',', std::nullopt},
        {"a tie goes to tab, naming the other", u"a\tb,c\nd\n", FormatHint::None, u'\t', u','},
        {"a tie goes to semicolon before comma", u"a;b,c\n", FormatHint::None, u';', u','},
        {"a hint of csv goes before tab in a tie", u"a\tb,c\nd\n", FormatHint::Csv, u',', u'\t'},
        {"a tab on every record wins outright", u"cat\tкот, кошка\tanimal\ndog\tсобака, пёс\n",
         FormatHint::Csv, u'\t', std::nullopt},
        {"a quoted field shows its separator", u"x,\"y\"\na;b\nc;d\n", FormatHint::None, u',',
         std::nullopt},
        {"quotes beside no separator show none", u"\"a\" b;c,d\ne;f\n", FormatHint::None, u';',
         std::nullopt},
        {"a separator before a space everywhere is a side's punctuation",
         u"apple,яблоко,fruit; red\npear,груша,fruit; green\n", FormatHint::None, u',',
         std::nullopt},
        {"punctuation still splits when nothing else does", u"кот; кошка\n", FormatHint::None, u';',
         std::nullopt},
        {"a typed dash", u"cat - кот, кошка\ndog - собака\n", FormatHint::None, u'-', std::nullopt,
         false, true},
        {"a typed colon", u"apple: яблоко\npear: груша\n", FormatHint::None, u':', std::nullopt,
         false, true},
        {"a spreadsheet's separator goes before a typed one",
         u"кот;cat - animal\nпёс;dog - animal\n", FormatHint::None, u';', u'-', false, false, true},
        {"nothing splits: the hint's own", u"a\nb\n", FormatHint::Csv, u',', std::nullopt},
        {"nothing splits: tab", u"a\nb\n", FormatHint::None, u'\t', std::nullopt},
        {"lines count, not records: a quoted field is not cut", u"a\t\"x,\ny,\nz\"\n",
         FormatHint::None, u'\t', std::nullopt},
        {"html: a reference's semicolon is no separator", u"R&amp;D\tНИОКР\n", FormatHint::None,
         u'\t', std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const reading::SeparatorGuess guess =
            reading::GuessSeparator(c.text, 0, reading::Quotes::Lenient, c.hint, c.html);
        // A separator is compared as a pair of its character and its typed flag, so a typed dash
        // and a bare dash are different answers.
        EXPECT_EQ(guess.separator, (reading::Separator{c.separator, c.typed}));
        EXPECT_EQ(guess.alsoFits, c.alsoFits
                                      ? std::optional(reading::Separator{*c.alsoFits, c.alsoTyped})
                                      : std::nullopt);
    }
}

TEST(HtmlField, CleansTagsBreaksAndReferences)
{
    // As these pairs show: block tags and breaks become line breaks, but breaks at the start and
    // end are dropped. Numeric references that are zero, a surrogate or too large become U+FFFD,
    // while unknown or unterminated references stay as written. Sound tags are removed unless left
    // open. A cloze keeps its answer and drops its hint, nested or not. Style, script and comment
    // contents vanish, even to the end when left open.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a<br>b<BR/>c<br />d<Br class=\"x\">e</br>f", "a\nb\nc\nd\ne\nf"},
        {"<b>bold</b> <span style=\"x\">s</span><!-- c -->", "bold s"},
        {"<brother>x</brother>", "x"},
        {"&amp;&lt;&gt;&quot;&apos;&nbsp;&eacute;&Omega;", "&<>\"'\u00A0éΩ"},
        {"&#1071;&#x44f;&#X1F600;&#0;&#xD800;&#99999999999;", "Яя😀\uFFFD\uFFFD\uFFFD"},
        {"&amp &unknown; &#; &#x; &", "&amp &unknown; &#; &#x; &"},
        {"a < b, 3<4, <", "a < b, 3<4, <"},
        {"<b unclosed", "<b unclosed"},
        {"<div>a</div><div>b</div>", "a\nb"},
        {"<p>one</p><ul><li>x</li><li>y</li></ul><h2>t</h2><blockquote>q</blockquote>",
         "one\nx\ny\nt\nq"},
        {"a<br><div>b</div><div><br></div>c", "a\nb\n\nc"},
        {"<br><br>a<br>b<br><div></div>", "a\nb"},
        {"cat [sound:cat.mp3][sound:x", "cat [sound:x"},
        {"{{c1::Москва::столица}} — {{c2::Russia}}", "Москва — Russia"},
        {"{{c1::a {{c2::b}} c::hint {{c3::d}}}}e", "a b ce"},
        {"{{c1::<b>x</b> &amp; y}}", "x & y"},
        {"{{c1,2::Москва::столица}} и {{c12,3::Россия}}", "Москва и Россия"},
        {"{{c1::never closed } {{c::x}", "{{c1::never closed } {{c::x}"},
        {"<table><tr><td>a</td><td>b</td></tr><tr><td>c</td></tr></table>", "ab\nc"},
        {"a<blockquotes>b<BLOCKQUOTE>c", "ab\nc"},
        // What a browser does not show, with all it holds.
        {"<style>.x{color:red}</style><span class=\"x\">styled</span>", "styled"},
        {"a<STYLE type=\"text/css\">p>b{}</stylex></Style >b<script>if (a<b) x()</script>c", "abc"},
        {"<style/>a<styles>b</styles>", "ab"},
        {"a<script>never closed</b>", "a"},
        {"a<!-- never closed -- > b", "a"},
    };
    // Each field also into one result reused from field to field, after a picture and a cloze:
    // nothing of an earlier field may stay.
    reading::CleanedField reused;
    for (const auto& [field, plain] : cases) {
        SCOPED_TRACE(field);
        const reading::CleanedField cleaned = reading::CleanHtmlField(U16(field));
        EXPECT_EQ(Utf8(cleaned.text), plain);
        EXPECT_FALSE(cleaned.picture);
        // The expected cloze flag comes from the field text: it is set exactly when "{{c1" appears
        // and the field is not one of the "never closed" cases.
        EXPECT_EQ(cleaned.cloze.has_value(), field.find("{{c1") != std::string::npos &&
                                                 field.find("never") == std::string::npos);
        // The reused result is first filled with text, a picture and a cloze. Matching the fresh
        // result afterwards shows that the overload taking a result resets all three members, not
        // only the text.
        reading::CleanHtmlField(u"<br>a long field with <img src=x> {{c1::a cloze}}<br>", reused);
        reading::CleanHtmlField(U16(field), reused);
        EXPECT_EQ(reused.text, cleaned.text);
        EXPECT_EQ(reused.picture, cleaned.picture);
        EXPECT_EQ(reused.cloze, cleaned.cloze);
    }
}

TEST(HtmlField, NamesWherePicturesAndClozesWereDropped)
{
    const reading::CleanedField cleaned =
        reading::CleanHtmlField(u"a<img src=\"x.png\"> {{c1::b}} <IMG src=y>");
    // Both pictures and the cloze are removed from the text, leaving "a b ".
    EXPECT_EQ(cleaned.text, u"a b ");
    // Positions are in the input, not the output. The first tag starts at 1, and the second IMG
    // does not replace it.
    EXPECT_EQ(cleaned.picture, 1u);
    // 19 is where "{{c1" starts in the input: "a" at 0, the 17-character img tag at 1–17, then a
    // space at 18. In the output "a b ", that spot is only at 2.
    EXPECT_EQ(cleaned.cloze, 19u);
}

TEST(HtmlField, OriginsPointAtWhatEachCharacterCameFrom)
{
    std::vector<std::size_t> origins;
    // Each output character points at the start of what produced it: a at 3, the reference "&lt;"
    // at 8, the break at its "<br>" at 12, and b at 16.
    EXPECT_EQ(reading::CleanHtmlField(u"<i>a</i>&lt;<br>b", &origins).text, u"a<\nb");
    EXPECT_EQ(origins, (std::vector<std::size_t>{3, 8, 12, 16}));
    // The call replaces origins rather than adding to them; the leading div and br give no
    // character, so only x (15) and its "<" (16) have entries.
    EXPECT_EQ(reading::CleanHtmlField(u"<div><br>{{c1::x<}}</div>", &origins).text, u"x<");
    EXPECT_EQ(origins, (std::vector<std::size_t>{15, 16}));
}

TEST(HeaderLines, ReadsKnownKeysBeforeTheFirstRecord)
{
    struct Case {
        std::u16string text;
        std::optional<char16_t> separator;
        bool html;
        std::vector<int> aside;
        std::u16string columnNames;
        std::size_t dataStart;
        std::size_t warnings = 0; // about a line that looks like a header
    };
    // dataStart counts UTF-16 units up to the first record line: "#separator:tab\r\n" is 16 and
    // "#html:true\r\n" is 12, so 28. Key names match in any case, and a blank line between header
    // lines is passed over. Header lines after a record, or a line such as "#1\tпервый", leave
    // dataStart at 0. The vim line stops the header with one warning, so the later separator line
    // is not read.
    const std::vector<Case> cases = {
        {u"#separator:tab\r\n#html:true\r\na\tb\n", u'\t', true, {}, u"", 28},
        {u"#separator:Semicolon\n#deck:x\n#notetype column:2\na", u';', false, {2}, u"", 48},
        {u"#separator: \n#HTML:False\n", u' ', false, {}, u"", 25},
        {u"#separator:pipe\n\n#html:true\nx", u'|', true, {}, u"", 28},
        {u"a\tb\n#html:true\n", std::nullopt, false, {}, u"", 0},
        {u"#guid column:1\n#Tags Column: 6\n#deck column:3\n#notetype:Basic\n#tags:a b\nx",
         std::nullopt,
         false,
         {1, 6, 3},
         u"",
         72},
        {u"#columns:Front\tBack\tTags\n#deck:d\nx",
         std::nullopt,
         false,
         {},
         u"Front\tBack\tTags",
         33},
        {u"#1\tпервый\n#html:true\n", std::nullopt, false, {}, u"", 0},
        {u"#html:true\n# vim: noet\n#separator:tab\n", std::nullopt, true, {}, u"", 11, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.text));
        std::vector<findings::Diagnostic> problems;
        const reading::HeaderSettings settings = reading::ReadHeaderLines(c.text, problems);
        EXPECT_EQ(settings.separator, c.separator);
        EXPECT_EQ(settings.html, c.html);
        EXPECT_EQ(settings.asideColumns, c.aside);
        EXPECT_EQ(settings.columnNames, c.columnNames);
        EXPECT_EQ(settings.dataStart, c.dataStart);
        EXPECT_EQ(problems.size(), c.warnings);
        for (const findings::Diagnostic& problem : problems) {
            EXPECT_EQ(problem.severity, findings::Severity::Warning);
            // Every problem found is a warning, and the test recognises it by a fixed part of its
            // message text.
            EXPECT_NE(problem.message.find("похожа на строку заголовка"), std::string::npos);
        }
    }
}

TEST(HeaderLines, ColumnsNamedAsideAreTheNotesOtherParts)
{
    // Names are matched regardless of case and surrounding spaces, and counted from one: GUID is
    // 1, Notetype is 2 and " tags " is 5. "Ответ" and "Back" are sides, not aside.
    EXPECT_EQ(reading::ColumnsNamedAside(u"GUID\tNotetype\tВопрос\tОтвет\t tags ", u'\t'),
              (std::vector<int>{1, 2, 5}));
    EXPECT_EQ(reading::ColumnsNamedAside(u"Front;Back;Deck", u';'), (std::vector<int>{3}));
    EXPECT_TRUE(reading::ColumnsNamedAside(u"", u'\t').empty());
}

TEST(InputText, NamesTheFirstBadByteOfAFileThatIsNotOneEncoding)
{
    using reading::InputEncoding;
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<InputEncoding> forced;
        std::string text;    // when read
        std::string problem; // else ":LINE:COLUMN: message" start
    };
    const std::vector<Case> cases = {
        {"utf-8", "кот\tcat\n", std::nullopt, "кот\tcat\n", ""},
        {"windows-1251 throughout", "\xEA\xEE\xF2\tcat\n\xB8\xE6\n", std::nullopt, "кот\tcat\nёж\n",
         ""},
        {"one windows-1251 line in utf-8", "кот\tcat\r\nпёс\tdog\n\xEA\xEE\xF2\tcat\n",
         std::nullopt, "", "3:1: байт 0xEA не читается как UTF-8, хотя другие строки"},
        {"a windows-1251 word inside a utf-8 line", "кот\tcat\nпёс \xEA\tdog\n", std::nullopt, "",
         "2:5: байт 0xEA"},
        {"forced windows-1251", "кот", InputEncoding::Windows1251, "РєРѕС‚", ""},
        {"forced utf-8 with a bad byte",
         "\xEF\xBB\xBF"
         "ab\n\xFF",
         InputEncoding::Utf8, "",
         "2:1: байт 0xFF не читается как UTF-8, а задано --encoding utf-8"},
        {"forced utf-16le without a mark", std::string("a\0\x3A\x04", 4), InputEncoding::Utf16Le,
         "aк", ""},
        {"forced utf-16be skips its mark", std::string("\xFE\xFF\0a", 4), InputEncoding::Utf16Be,
         "a", ""},
        {"utf-16 with an odd byte", std::string("a\0\n\0b", 5), InputEncoding::Utf16Le, "",
         "2:1: нечётное число байтов"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const reading::InputText input = reading::DecodeInput(c.bytes, c.forced);
        if (c.problem.empty()) {
            ASSERT_FALSE(input.problem) << input.problem->message;
            EXPECT_EQ(Utf8(input.text), c.text);
        } else {
            ASSERT_TRUE(input.problem);
            // The expected problem is only a prefix: the message and its remedy are joined as on
            // the command line behind "line:column: ", and rfind at 0 tests that the result starts
            // with it. On a problem the text must be empty.
            const std::string at =
                std::to_string(input.problem->line) + ":" + std::to_string(input.problem->column) +
                ": " + findings::CommandLineText(input.problem->message, input.problem->remedy);
            EXPECT_EQ(at.rfind(c.problem, 0), 0u) << at;
            EXPECT_TRUE(input.text.empty());
        }
    }
}

} // namespace
