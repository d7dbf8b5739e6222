// SPDX-License-Identifier: MIT
// Every accepted input comes back whole: the trainer's reader and the checker's export give
// exactly the input's sides in input order, and the checker finds nothing to warn about.

#include "VuvmakeRun.h"
#include "cardcheck/CardCheck.h"
#include "cardcheck/Tsv.h"
#include "reading/TableReader.h"
#include "tests/support/CardFiles.h"
#include "tests/support/Charsets.h"
#include "tests/support/PeerFiles.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Cards = std::vector<std::pair<std::string, std::string>>;
using testing_support::AnkiCollection;
using testing_support::AnkiPackage;
using testing_support::AnkiSchema;
using testing_support::kUtf8Mark;
using testing_support::U16;

// One accepted input: the file to write, the options to pass, the cards both readers must get
// back, and the warning, if any.
struct RoundTrip {
    const char* name;
    // The extension also fixes the output's path, since the test replaces it with ".vuv":
    // "words.tsv" gives "words.vuv", and "collection.anki21" gives "collection.vuv".
    const char* file; // the name a program gives it; the records decide the separator
    std::string bytes;
    std::vector<std::string> options;
    // Sides are given in the trainer's stored form, so an input "R&D" appears here as "R&&D". The
    // test also requires exactly two stored sides per card.
    Cards sides;              // as the trainer must store them
    // When this is empty, stderr must hold no "предупреждение" at all. Otherwise this text, often
    // only a fragment of the warning, must appear somewhere in stderr.
    std::string warning = {}; // the one warning vuvmake must give, if any
};

// Encodes a UTF-8 string as Windows-1251 for the rows that need such bytes. It handles only ASCII,
// 'ё' and the letters 'А' to 'я'. Any other character would be mapped to a wrong byte.
std::string windows1251(const std::string& utf8)
{
    std::string bytes;
    // U16 turns the UTF-8 text into UTF-16 code units, and each unit becomes one output byte.
    for (const char16_t c : U16(utf8)) {
        if (c < 0x80) {
            bytes += static_cast<char>(c);
        } else if (c == u'ё') {
            // 'ё' sits outside the contiguous block that the arithmetic below covers, so it gets
            // its own byte.
            bytes += '\xB8';
        } else {
            // 'А' (U+0410) to 'я' (U+044F) map onto 0xC0 to 0xFF in order. For example, 'к' is
            // U+043A: 0x043A − 0x0410 = 0x2A, and 0xC0 + 0x2A gives 0xEA.
            bytes += static_cast<char>(0xC0 + (c - u'А'));
        }
    }
    return bytes;
}

// A collection as a program leaves it that writes ahead to a log: its header says so, and the
// log beside it is not part of the file.
std::string withWriteAheadLog(std::string collection)
{
    // Offsets 18 and 19 of an SQLite header are the file format write and read versions. Setting
    // both to 2 marks the database as using write-ahead logging.
    collection[18] = 2;
    collection[19] = 2;
    return collection;
}

// A row of number cells from column A, each (style, value) as a workbook keeps it.
std::string numberRow(int row, const std::vector<std::pair<int, std::string>>& cells)
{
    // For example, numberRow(1, {{1, "3.5"}, {2, "2.5"}}) gives `<row r="1"><c r="A1"
    // s="1"><v>3.5</v></c><c r="B1" s="2"><v>2.5</v></c></row>`. Each `s` is an index into
    // kNumberStyles' cellXfs list.
    std::string xml = "<row r=\"" + std::to_string(row) + "\">";
    // The post-increment names the cells A, B, C… in turn. The rows here use at most three cells.
    char column = 'A';
    for (const auto& [style, value] : cells) {
        xml += std::string("<c r=\"") + column++ + std::to_string(row) + "\" s=\"" +
               std::to_string(style) + "\"><v>" + value + "</v></c>";
    }
    return xml + "</row>";
}

// A file a real program wrote, kept in tests/fixtures (its README says how each was made).
std::string fixture(const char* name)
{
    return vuvmake_test::ReadBytes(std::filesystem::path(KALVORO_FIXTURES) / name);
}

// The formats LibreOffice and Excel write for numbers, percentages, dates, times and money; the
// cell styles refer to them by id, built-in ones (14, 10) without writing them out.
const std::string kNumberStyles =
    "<numFmts><numFmt numFmtId=\"164\" formatCode=\"General\"/>"
    "<numFmt numFmtId=\"165\" formatCode=\"0.00\"/><numFmt numFmtId=\"166\" formatCode=\"0%\"/>"
    "<numFmt numFmtId=\"167\" formatCode=\"dd\\.mm\\.yyyy\"/>"
    "<numFmt numFmtId=\"168\" formatCode=\"#,##0.00\\ [$₽-419];\\-#,##0.00\\ [$₽-419]\"/>"
    "<numFmt numFmtId=\"169\" formatCode=\"0.0,,&quot; млн&quot;\"/>"
    "<numFmt numFmtId=\"170\" formatCode=\"[h]:mm\"/>"
    "<numFmt numFmtId=\"171\" formatCode=\"# ?/?\"/>"
    "<numFmt numFmtId=\"172\" formatCode=\"d mmmm yyyy\"/></numFmts>"
    "<cellStyleXfs><xf numFmtId=\"165\"/></cellStyleXfs><cellXfs><xf numFmtId=\"0\"/>"
    "<xf numFmtId=\"164\"/><xf numFmtId=\"165\"/><xf numFmtId=\"166\"/><xf numFmtId=\"167\"/>"
    "<xf numFmtId=\"14\"/><xf numFmtId=\"168\"/><xf numFmtId=\"169\"/><xf numFmtId=\"170\"/>"
    "<xf numFmtId=\"171\"/><xf numFmtId=\"172\"/><xf numFmtId=\"10\"/></cellXfs>";

// The cells of tests/tools/written's *-spaces.ods: spaces, a tab and a line break as typed.
const Cards kSpacedCells = {{"два  пробела", "two  spaces"},
                            {"таб\tвнутри", "tab\tinside"},
                            {"строка\nвторая", "line\nsecond"},
                            {" в начале", "at the end "}};

// Each row must pass the round trip below. Some expected values follow from kNumberStyles. In
// XlsxDatesCountedFrom1904, 43890 days from 1904 plus the 1462-day gap between the two date
// systems is 45352, the same 01.03.2024 as the 1900-based row. In the [h]:mm cell, 1.5 days is
// shown as 36:00. Style 99 lies past the cellXfs list and shows "7" in the general form.
const std::vector<RoundTrip> kRoundTrips = {
    {"TabsAndLf",
     "words.tsv",
     "cat\tкошка\ndog\tсобака\n",
     {},
     {{"cat", "кошка"}, {"dog", "собака"}}},
    {"CrLfCrAndNoFinalLineEnd",
     "words.tsv",
     "a\tб\r\nc\tд\re\tж",
     {},
     {{"a", "б"}, {"c", "д"}, {"e", "ж"}}},
    {"QuotedTabsLineBreaksAndQuotes",
     "words.tsv",
     "\"a\tb\"\t\"one\ntwo\"\n\"say \"\"hi\"\"\"\t\"x\r\ny\"\n5\" screen\tэкран 5\"\n",
     {},
     {{"a\tb", "one\ntwo"}, {"say \"hi\"", "x\r\ny"}, {"5\" screen", "экран 5\""}}},
    {"SpacesAndEmptyQuotedKept", "words.tsv", "  a  \t\" б \"\n", {}, {{"  a  ", " б "}}},
    {"BlankLinesSkipped", "words.tsv", "\n\na\tб\n\r\n\nc\tд\n\n", {}, {{"a", "б"}, {"c", "д"}}},
    {"CommaCsv",
     "words.csv",
     "apple,яблоко\n\"one, two\",\"раз, два\"\n",
     {},
     {{"apple", "яблоко"}, {"one, two", "раз, два"}}},
    {"SemicolonCsvFromARussianSpreadsheet",
     "words.csv",
     "\"яблоко, зелёное\";green apple\nгруша;pear, yellow\n",
     {},
     {{"яблоко, зелёное", "green apple"}, {"груша", "pear, yellow"}}},
    {"FromCsvOverridesTheName", "words.txt", "a,б\n", {"--from", "csv"}, {{"a", "б"}}},
    {"PlainTextExportWithHtml",
     "export.txt",
     "#separator:tab\n#html:true\n#tags column:3\n"
     "<b>cat</b>\tкошка<br>кот<BR/>котёнок<br />!\tanimals\n"
     "Tom&nbsp;&amp;&nbsp;Jerry\t&#1071;&#x44F; &lt;3 &quot;x&quot; &unknown;\tfun\n",
     {"--replace-lt", "‹"},
     {{"cat", "кошка\nкот\nкотёнок\n!"}, {"Tom\u00A0&&\u00A0Jerry", "Яя ‹3 \"x\" &&unknown;"}}},
    {"SeparatorLineSetsPipe",
     "words.csv",
     "#separator:pipe\n#deck:Words\na,1|б;2\n",
     {},
     {{"a,1", "б;2"}}},
    {"SeparatorLineSetsOneCharacter", "words.txt", "#separator:=\na=б\n", {}, {{"a", "б"}}},
    {"Windows1251",
     "words.tsv",
     windows1251("ёж\thedgehog\nкот\tcat\n"),
     {},
     {{"ёж", "hedgehog"}, {"кот", "cat"}}},
    {"Koi8RFromAnOldUnixMachine",
     "words.txt",
     testing_support::Encoded("ёж - hedgehog\nкошка - cat\n", "KOI8-R"),
     {},
     {{"ёж", "hedgehog"}, {"кошка", "cat"}}},
    {"Cp866FromDos",
     "words.txt",
     testing_support::Encoded("Ёлка\tfir\nсобака\tdog\n", "CP866"),
     {},
     {{"Ёлка", "fir"}, {"собака", "dog"}}},
    {"Koi8RCloseToWindows1251Named",
     "words.tsv",
     testing_support::Encoded("мир\tpeace\n", "KOI8-R"),
     {},
     {{"мир", "peace"}},
     ":1:1: предупреждение: кодировка выбрана по буквам: KOI8-R, хотя текст читается почти так же "
     "и в Windows-1251; задайте --encoding, если буквы не те"},
    {"Koi8RForced",
     "words.tsv",
     testing_support::Encoded("юг\tsouth\n", "KOI8-R"),
     {"--encoding", "koi8-r"},
     {{"юг", "south"}}},
    {"Cp866Forced",
     "words.tsv",
     testing_support::Encoded("юг\tsouth\n", "CP866"),
     {"--encoding", "cp866"},
     {{"юг", "south"}}},
    {"Utf8WithMark", "words.tsv", kUtf8Mark + "мир\tworld\n", {}, {{"мир", "world"}}},
    {"Utf16Le",
     "words.tsv",
     testing_support::Utf16File("мир\tworld\n😀\tsmile\n", false),
     {},
     {{"мир", "world"}, {"😀", "smile"}}},
    {"Utf16Be",
     "words.tsv",
     testing_support::Utf16File("мир\tworld\n", true),
     {},
     {{"мир", "world"}}},
    {"AmpersandsDoubled",
     "words.tsv",
     "R&D\tНИОКР\n&&\t&amp;\n",
     {},
     {{"R&&D", "НИОКР"}, {"&&&&", "&&amp;"}}},
    {"LessThanReplaced",
     "words.tsv",
     "a<b\tx < y <\n",
     {"--replace-lt", "≺"},
     {{"a≺b", "x ≺ y ≺"}}},
    {"GreaterThanKept", "words.tsv", "a>b\t->\n", {}, {{"a>b", "->"}}},
    {"ColumnsPicked",
     "words.tsv",
     "1\tcat\tкошка\n2\tdog\tсобака\n",
     {"--columns", "3,2"},
     {{"кошка", "cat"}, {"собака", "dog"}}},
    // What spreadsheets and other flash-card programs really write.
    {"LibreOfficeRussianSemicolonsWithUnquotedCommas",
     "words.csv",
     "дом, жилище;house, home\nкот;cat\nмир, покой;peace\n",
     {},
     {{"дом, жилище", "house, home"}, {"кот", "cat"}, {"мир, покой", "peace"}}},
    {"AnkiNotesWithIdTypeDeckAndTagsColumns",
     "notes.txt",
     "#separator:tab\n#html:true\n#guid column:1\n#notetype column:2\n#deck column:3\n"
     "#tags column:6\nq7Fz&J\tBasic\tАнглийский\tcat\tкошка\tanimals\n"
     "Ab2/X\tBasic\tАнглийский\tdog\tсобака\t\n",
     {},
     {{"cat", "кошка"}, {"dog", "собака"}}},
    {"AnkiColumnsHeaderNamesTheDeck",
     "notes.txt",
     "#separator:tab\n#columns:Deck\tFront\tBack\n#notetype:Basic\nСлова\tsun\tсолнце\n",
     {},
     {{"sun", "солнце"}}},
    {"KWordQuizTabsInACsv",
     "words.csv",
     "one, two\tраз, два\nthree\tтри\n",
     {},
     {{"one, two", "раз, два"}, {"three", "три"}}},
    // Lists typed by hand or copied from a page, and the shapes writers give separators.
    {"TypedDashesKeepAHyphenInAWordAndASecondDash",
     "words.txt",
     "Нью-Йорк - New York\ncat - кот, кошка\nсловарь - a - b\n",
     {},
     {{"Нью-Йорк", "New York"}, {"cat", "кот, кошка"}, {"словарь", "a - b"}}},
    {"TypedEnDash",
     "words.txt",
     "apple – яблоко\npear – груша\n",
     {},
     {{"apple", "яблоко"}, {"pear", "груша"}}},
    {"TypedEmDashWithLooseSpaces",
     "words.txt",
     "apple  —  яблоко\r\npear — груша\r\n",
     {},
     {{"apple", "яблоко"}, {"pear", "груша"}}},
    {"TypedDashesMixedAsWordProcessorsMakeThem",
     "words.txt",
     "1. cat - кот, кошка\n2. dog — собака\n3. New York – Нью-Йорк - город\n",
     {},
     {{"cat", "кот, кошка"}, {"dog", "собака"}, {"New York", "Нью-Йорк - город"}}},
    {"TypedEquals",
     "words.txt",
     "apple = яблоко\npear = груша\n",
     {},
     {{"apple", "яблоко"}, {"pear", "груша"}}},
    {"TypedColon",
     "words.txt",
     "apple: яблоко\nключ: key: ring\n",
     {},
     {{"apple", "яблоко"}, {"ключ", "key: ring"}}},
    {"TypedSeparatorGiven",
     "words.txt",
     "a - b; c - d\n",
     {"--separator", " - "},
     {{"a", "b; c - d"}}},
    {"NumberedTypedLines",
     "words.txt",
     "1. apple - яблоко\n2. pear - груша\n\n3) plum - слива\n",
     {},
     {{"apple", "яблоко"}, {"pear", "груша"}, {"plum", "слива"}}},
    {"NumberedTabLinesWithTheNumberAFieldOfItsOwn",
     "words.tsv",
     "1.\tcat\tкот\n2.\tdog\tпёс\n",
     {},
     {{"cat", "кот"}, {"dog", "пёс"}}},
    {"ANumberAloneBeforeTheOtherSideIsTheFirstSide",
     "words.tsv",
     "1.\tone\n2.\ttwo\n",
     {},
     {{"1.", "one"}, {"2.", "two"}}},
    {"NumbersOutOfOrderStay",
     "words.txt",
     "1. apple - яблоко\n3. pear - груша\n",
     {},
     {{"1. apple", "яблоко"}, {"3. pear", "груша"}}},
    {"CardsJoinedBySemicolonsOnALine",
     "export.txt",
     "a\tб;c\tд;e\tж\nf\tз\n",
     {},
     {{"a", "б"}, {"c", "д"}, {"e", "ж"}, {"f", "з"}}},
    {"ASemicolonInASideIsNoCardBreak",
     "export.txt",
     "apple\tяблоко; red\tfruit\n",
     {},
     {{"apple", "яблоко; red"}},
     "лишние поля пропускаются"},
    {"AThreeColumnTableWithSemicolonsInACell",
     "words.tsv",
     "apple\tяблоко;груша\tfruit\npear\tгруша\tfruit\n",
     {},
     {{"apple", "яблоко;груша"}, {"pear", "груша"}},
     "лишние поля пропускаются"},
    {"CommaCsvWithSemicolonsInItsNotes",
     "words.csv",
     "apple,яблоко,fruit; red\npear,груша,fruit; green\n",
     {},
     {{"apple", "яблоко"}, {"pear", "груша"}},
     "лишние поля пропускаются"},
    {"KWordQuizCsvTitleAndAuthorLines",
     "words.csv",
     "Заголовок:\tЖивотные\nАвтор:\t\ncat\tкот\ndog\tпёс\n",
     {},
     {{"cat", "кот"}, {"dog", "пёс"}}},
    {"ParleyCsvInEnglishWithHeadings",
     "words.csv",
     "Title:,Animals\nAuthor:,Me\nEnglish,Russian\ncat,кот\n",
     {},
     {{"cat", "кот"}},
     "первая строка — заголовки столбцов «English» и «Russian», а не карточка: она пропущена; "
     "задайте --no-header, если это карточка"},
    {"ColumnHeadingsSkipped",
     "words.csv",
     "Слово;Перевод\nкот;cat\n",
     {},
     {{"кот", "cat"}},
     "заголовки столбцов «Слово» и «Перевод»"},
    {"HeaderSkipsAnyFirstRow", "words.csv", "кот;cat\nпёс;dog\n", {"--header"}, {{"пёс", "dog"}}},
    {"NoHeaderKeepsHeadings",
     "words.csv",
     "Front;Back\nкот;cat\n",
     {"--no-header"},
     {{"Front", "Back"}, {"кот", "cat"}}},
    {"OneHeadingWordIsACard",
     "words.csv",
     "Слово;speech\nкот;cat\n",
     {},
     {{"Слово", "speech"}, {"кот", "cat"}}},
    {"BlankSpreadsheetRowsSkipped",
     "words.csv",
     "a;б\n;\n  ;  \nв;г\n",
     {},
     {{"a", "б"}, {"в", "г"}}},
    {"BlankTabRowsSkipped", "words.txt", "a\tб\n\t\n\t \nв\tг\n", {}, {{"a", "б"}, {"в", "г"}}},
    {"MnemosyneHtmlWithoutAHeader",
     "export.txt",
     "Tom &amp; Jerry\tкот<br>мышь\n",
     {"--html"},
     {{"Tom && Jerry", "кот\nмышь"}}},
    {"NoHtmlOverridesTheHeader",
     "export.txt",
     "#html:true\nR&amp;D\tНИОКР\nx\ty\n",
     {"--no-html"},
     {{"R&&amp;D", "НИОКР"}, {"x", "y"}}},
    {"AnkiHtmlBlocksSoundsAndClozes",
     "export.txt",
     "#separator:tab\n#html:true\n"
     "<div>a</div><div>b</div>\t<br>{{c1::Москва::столица}}[sound:moscow.mp3]<br>\n",
     {},
     {{"a\nb", "Москва"}},
     "пропуск {{c1::…}} записан своим текстом"},
    {"GoogleSheetsTsvNeverQuotes",
     "sheet.tsv",
     "\"a\"\t\"b\n5\" экран\t5\" screen\n",
     {"--quotes", "none"},
     {{"\"a\"", "\"b"}, {"5\" экран", "5\" screen"}}},
    {"AQuoteThatIsNoQuotedFieldIsText",
     "words.tsv",
     "\"Да,\" сказал он\tYes, he said\n\"открытая\topen\n",
     {},
     {{"\"Да,\" сказал он", "Yes, he said"}, {"\"открытая", "open"}},
     "кавычка в начале поля не закрыта перед разделителем"},
    {"SeparatorOptionOverridesTheHeaderAndTheGuess",
     "words.txt",
     "#separator:tab\na:б\tx\n",
     {"--separator", ":"},
     {{"a", "б\tx"}}},
    {"ForcedEncoding",
     "words.txt",
     testing_support::Utf16File("мир\tworld\n", false).substr(2),
     {"--encoding", "utf-16le"},
     {{"мир", "world"}}},
    {"StoredSidesKeepTheirAmpersands",
     "deck.tsv",
     "Tom && Jerry\tR&&D\n\"one\ntwo\"\t&&&&\n",
     {"--stored"},
     {{"Tom && Jerry", "R&&D"}, {"one\ntwo", "&&&&"}}},
    {"HashLineAfterTheFirstRecordIsData",
     "words.tsv",
     "a\tб\n#b\tв\n",
     {},
     {{"a", "б"}, {"#b", "в"}}},
    {"ANumberedFirstLineIsARecord",
     "words.tsv",
     "#1\tпервый\n#2\tвторой\n",
     {},
     {{"#1", "первый"}, {"#2", "второй"}}},

    // Other programs' own files: the same guarantees from their own readers.
    {"OdsCellsAsTheSheetShowsThem",
     "words.ods",
     testing_support::OdsWithContent(
         "<table:table table:name=\"Лист1\"><table:table-row>"
         "<table:table-cell><text:p>cat</text:p><draw:frame "
         "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\"><draw:text-box>"
         "<text:p>a shape's text</text:p></draw:text-box></draw:frame></table:table-cell>"
         "<table:table-cell><text:p>кошка</text:p><text:p>кот</text:p></table:table-cell>"
         "</table:table-row><table:table-row table:number-rows-repeated=\"3\">"
         "<table:table-cell table:number-columns-repeated=\"2\"/></table:table-row>"
         "<table:table-row><table:table-cell><text:p>R&amp;D<text:s text:c=\"2\"/>lab  x</text:p>"
         "<office:annotation><text:p>a comment</text:p></office:annotation></table:table-cell>"
         "<table:table-cell><text:p>НИОКР<text:tab/>1<text:line-break/>2</text:p>"
         "</table:table-cell><table:table-cell table:number-columns-repeated=\"1020\"/>"
         "</table:table-row><table:table-row><table:table-cell "
         "table:number-columns-repeated=\"2\"><text:p>twice</text:p></table:table-cell>"
         "</table:table-row><table:table-row table:number-rows-repeated=\"1048570\">"
         "<table:table-cell table:number-columns-repeated=\"1024\"/></table:table-row>"
         "</table:table><table:table table:name=\"Лист2\"><table:table-row><table:table-cell>"
         "<text:p>not read</text:p></table:table-cell></table:table-row></table:table>"),
     {},
     {{"cat", "кошка\nкот"}, {"R&&D  lab  x", "НИОКР\t1\n2"}, {"twice", "twice"}}},
    // The same spaces, tab and line break, whether a writer spells them out or writes them as
    // they are.
    {"OdsSpacesAsOdfpyWritesThem",
     "words.ods",
     vuvmake_test::WrittenBy("odfpy-spaces.ods"),
     {},
     kSpacedCells},
    {"OdsSpacesAsPandasWritesThem",
     "words.ods",
     vuvmake_test::WrittenBy("pandas-spaces.ods"),
     {},
     kSpacedCells},
    {"OdsSheetByName",
     "words.ods",
     testing_support::OdsFile(
         {{"Лист1", {{"a", "б"}}}, {"Глаголы", {{"go", "идти"}, {"", ""}, {"run", "бежать"}}}}),
     {"--sheet", "Глаголы"},
     {{"go", "идти"}, {"run", "бежать"}}},
    {"XlsxColumnHeadingsSkipped",
     "words.xlsx",
     testing_support::XlsxFile({{"Sheet1", {{"Term", "Definition"}, {"cat", "кот"}}}}),
     {},
     {{"cat", "кот"}},
     "заголовки столбцов «Term» и «Definition»"},
    {"XlsxSharedInlineAndValues",
     "words.xlsx",
     testing_support::XlsxWithSheet(
         "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c></row>"
         "<row r=\"4\"><c r=\"A4\"><v>0.30000000000000004</v></c><c r=\"B4\" t=\"inlineStr\">"
         "<is><r><t>tr</t></r><r><t>ois</t></r></is></c></row><row r=\"5\">"
         "<c r=\"A5\" t=\"str\"><f>A4&amp;\"x\"</f><v>one_x000A_two</v></c>"
         "<c r=\"B5\" t=\"b\"><v>1</v></c></row>",
         "<si><t>dog</t></si><si><r><rPr><b/></rPr><t>со</t></r><r><t>бака</t></r>"
         "<rPh sb=\"0\" eb=\"1\"><t>ソ</t></rPh></si>"),
     {},
     {{"dog", "собака"}, {"0.3", "trois"}, {"one\ntwo", "ИСТИНА"}}},
    {"XlsxNumbersAsTheirFormatsShowThem",
     "words.xlsx",
     testing_support::XlsxWithStyles(numberRow(1, {{1, "3.5"}, {2, "2.5"}}) +
                                         numberRow(2, {{3, "0.25"}, {11, "0.12345"}}) +
                                         numberRow(3, {{4, "45352"}, {5, "45352.75"}}) +
                                         numberRow(4, {{6, "1234.5"}, {6, "-2"}}) +
                                         numberRow(5, {{7, "123456789"}, {8, "1.5"}}) +
                                         // a style past the list is the general form; a fraction in
                                         // a column no card takes refuses nothing
                                         numberRow(6, {{10, "45352"}, {99, "7"}, {9, "0.5"}}),
                                     "", kNumberStyles),
     {},
     {{"3.5", "2.50"},
      {"25%", "12.35%"},
      {"01.03.2024", "01.03.2024"},
      {"1,234.50 ₽", "-2.00 ₽"},
      {"123.5 млн", "36:00"},
      {"1 March 2024", "7"}},
     "лишние поля пропускаются"},
    {"XlsxDatesCountedFrom1904",
     "words.xlsx",
     testing_support::XlsxWithStyles("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>день</t>"
                                     "</is></c><c r=\"B1\" s=\"4\"><v>43890</v></c></row>",
                                     "", kNumberStyles, "date1904=\"1\""),
     {},
     {{"день", "01.03.2024"}}},
    // Dates kept as ISO text, shown through their cells' formats as the dates above.
    {"XlsxIsoDatesAsOpenpyxlWritesThem",
     "words.xlsx",
     vuvmake_test::WrittenBy("openpyxl-dates.xlsx"),
     {},
     {{"день", "15.03.2024"}, {"встреча", "2024-03-15 13:45:00"}}},
    {"XlsxIsoDatesAsSheetJsWritesThem",
     "words.xlsx",
     vuvmake_test::WrittenBy("sheetjs-dates.xlsx"),
     {},
     {{"день", "15.03.2024"}, {"срок", "31.12.2024"}}},
    {"XlsxIsoDatesWithoutAFormatAreTheirDayCounts",
     "words.xlsx",
     testing_support::XlsxWithStyles(
         "<row r=\"1\"><c r=\"A1\" t=\"d\"><v>2024-03-15T13:45:00+03:00</v></c>"
         "<c r=\"B1\" s=\"4\" t=\"d\"><v>2024-03-01</v></c></row>",
         "", kNumberStyles, "date1904=\"1\""),
     {},
     {{"43904.4479166667", "01.03.2024"}}},
    {"XlsxSheetByNumberAndColumns",
     "words.xlsx",
     testing_support::XlsxFile(
         {{"A", {{"x", "y"}}}, {"B", {{"1", "one", "один"}, {"2", "two", "два"}}}}),
     {"--sheet", "2", "--columns", "3,2"},
     {{"один", "one"}, {"два", "two"}}},
    // FreeXL gives a cell's type, not its format: numbers in the general form, dates as the
    // short date, and one warning that says so.
    {"XlsFromLibreOfficeCalc",
     "words.xls",
     fixture("calc-words.xls"),
     {},
     {{"cat", "кошка"},
      {"ключ\nзамок", "key"},
      {"семь", "7"},
      {"цена", "2.5"},
      {"день", "01.03.2024"},
      {"R&&D", "НИОКР"}},
     ":лист «words», ячейка B3: предупреждение: в книге .xls vuvmake не видит форматов ячеек"},
    // A document's first table of two columns or more: a one-column table before it and the
    // tables after it are not read.
    {"OdtFromLibreOfficeWriter",
     "words.odt",
     fixture("writer-words.odt"),
     {},
     {{"cat", "кошка"}, {"ключ\nзамок", "key"}, {"R&&D", "НИОКР"}}},
    {"DocxFromLibreOfficeWriter",
     "words.docx",
     fixture("writer-words.docx"),
     {},
     {{"cat", "кошка"}, {"ключ\nзамок", "key"}, {"R&&D", "НИОКР"}}},
    // What Word writes into a cell besides its runs: tab stops, deleted text, a fallback copy
    // of a text box, a spanned and a nested table.
    {"DocxCellsAsWordShowsThem",
     "words.docx",
     testing_support::DocxWithBody(
         "<w:p><w:r><w:t>Урок</w:t></w:r></w:p><w:tbl><w:tr><w:tc><w:p><w:pPr><w:tabs>"
         "<w:tab w:val=\"left\"/></w:tabs></w:pPr><w:r><w:rPr><w:b/></w:rPr>"
         "<w:t xml:space=\"preserve\">one </w:t></w:r><w:r><w:tab/><w:t>two</w:t><w:br/>"
         "<w:t>three</w:t></w:r><w:del><w:r><w:delText>gone</w:delText></w:r></w:del></w:p>"
         "</w:tc><w:tc><w:p><w:r><w:t>-</w:t></w:r></w:p></w:tc><w:tc><w:p><w:r>"
         "<mc:AlternateContent><mc:Choice><w:t>шкаф</w:t></mc:Choice><mc:Fallback><w:t>шкаф"
         "</w:t></mc:Fallback></mc:AlternateContent></w:r></w:p><w:p/><w:p><w:r><w:t>комод"
         "</w:t></w:r></w:p></w:tc></w:tr><w:tr><w:tc><w:tcPr><w:gridSpan w:val=\"2\"/>"
         "</w:tcPr><w:p><w:r><w:t>title</w:t></w:r></w:p></w:tc><w:tc><w:p><w:r>"
         "<w:t>заголовок</w:t></w:r></w:p></w:tc></w:tr><w:tr><w:tc><w:p><w:r><w:t>a</w:t>"
         "</w:r></w:p></w:tc><w:tc><w:p/></w:tc><w:tc><w:tbl><w:tr><w:tc><w:p><w:r><w:t>б"
         "</w:t></w:r></w:p></w:tc><w:tc><w:p><w:r><w:t>в</w:t></w:r></w:p></w:tc></w:tr>"
         "</w:tbl></w:tc></w:tr></w:tbl>"),
     {"--columns", "1,3"},
     {{"one \ttwo\nthree", "шкаф\n\nкомод"}, {"title", "заголовок"}, {"a", "б\nв"}}},
    {"OdtCellsAsWriterShowsThem",
     "words.odt",
     testing_support::OdtWithText(
         "<text:p>Урок</text:p><table:table><table:table-column "
         "table:number-columns-repeated=\"2\"/><table:table-header-rows><table:table-row>"
         "<table:table-cell><text:p>house</text:p></table:table-cell><table:table-cell>"
         "<text:p>дом</text:p></table:table-cell></table:table-row></table:table-header-rows>"
         "<table:table-row><table:table-cell><text:p>R&amp;D<text:s text:c=\"2\"/>lab  x"
         "<text:note><text:note-citation>1</text:note-citation><text:note-body><text:p>a note"
         "</text:p></text:note-body></text:note></text:p><office:annotation><text:p>comment"
         "</text:p></office:annotation></table:table-cell><table:table-cell><text:h>НИОКР"
         "<text:tab/>1<text:line-break/>2</text:h><text:list><text:list-item><text:p>пункт"
         "</text:p></text:list-item></text:list></table:table-cell></table:table-row>"
         "</table:table>"),
     {},
     {{"house", "дом"}, {"R&&D  lab x", "НИОКР\t1\n2\nпункт"}}},
    {"KvtmlLanguagesByColumns",
     "words.kvtml",
     testing_support::KvtmlFile(
         "Животные", {"English", "Deutsch", "Русский"},
         {{"dog", "Hund", "собака"}, {"bird", "Vogel", ""}, {"mouse", "", "мышь & co"}}),
     {"--columns", "3,1"},
     {{"собака", "dog"}, {"мышь && co", "mouse"}},
     "запись без перевода на один из двух языков пропущена"},
    {"AnkiLegacyPackageWithCloze",
     "words.apkg",
     AnkiPackage(
         AnkiCollection(AnkiSchema::Legacy,
                        {{1, false, {"<b>cat</b>", "кошка<br>кот"}, "Words"},
                         {2, true, {"{{c1::Paris}} is in {{c2::France::country}}", ""}, "Words"},
                         {3, false, {"Tom &amp; Jerry", "Том и Джерри"}, "Words"}}),
         "collection.anki2"),
     {},
     {{"cat", "кошка\nкот"},
      {"[...] is in France", "Paris"},
      {"Paris is in [country]", "France"},
      {"Tom && Jerry", "Том и Джерри"}}},
    {"AnkiFieldsWithStylesScriptsAndComments",
     "words.apkg",
     AnkiPackage(AnkiCollection(AnkiSchema::Current,
                                {{1,
                                  false,
                                  {"<style>.x{color:red}</style><span class=\"x\">styled</span>",
                                   "<script>alert(1)</script>скрипт<!-- note -->"},
                                  "Words"}}),
                 "collection.anki21b"),
     {},
     {{"styled", "скрипт"}}},
    {"AnkiCurrentPackageOfOneDeckAndItsSubdecks",
     "words.apkg",
     AnkiPackage(AnkiCollection(AnkiSchema::Current,
                                {{10, false, {"hablar", "говорить"}, "Spanish::Verbs"},
                                 {11, false, {"casa", "дом"}, "Spanish::Nouns"},
                                 {12, false, {"parler", "говорить"}, "French"},
                                 {13, true, {"{{c1::El {{c2::gato}}}} duerme", ""}, "Spanish"}}),
                 "collection.anki21b"),
     {"--deck", "Spanish"},
     {{"hablar", "говорить"},
      {"casa", "дом"},
      {"[...] duerme", "El gato"},
      {"El [...] duerme", "gato"}}},
    {"AnkiBareCollectionInWriteAheadLogMode",
     "collection.anki21",
     withWriteAheadLog(
         AnkiCollection(AnkiSchema::Current, {{4, false, {"luna", "луна"}, "Default"}})),
     {},
     {{"luna", "луна"}}},
    {"AnkiCollectionPackageWithMedia",
     "words.colpkg",
     AnkiPackage(AnkiCollection(AnkiSchema::Legacy, {{5, false, {"sol", "солнце"}, "Default"}}),
                 "collection.anki21", 2),
     {},
     {{"sol", "солнце"}},
     "медиафайлы пакета не переносятся (их 2)"},
};

// Printing only the row name keeps long binary inputs, such as the packages and workbooks, out of
// gtest's failure messages.
void PrintTo(const RoundTrip& row, std::ostream* out)
{
    *out << row.name;
}

// Returns the cards as the checker's TSV export carries them. It does this by running that export
// back through the project's own table reader, so a side that the export quotes badly comes back
// different from the expected one.
Cards exported(const cardcheck::CheckResult& checked)
{
    // CardsAsTsv gives UTF-8 text; TableReader takes UTF-16, so the text is converted first, with
    // tab as the separator.
    const std::u16string tsv = U16(cardcheck::CardsAsTsv(checked.trained));
    reading::TableReader reader(tsv, u'\t');
    reading::Record record;
    Cards cards;
    while (reader.Next(record)) {
        // Neither side may be read with looseQuote set. This means sides holding quotes, tabs or
        // line breaks were exported in a form that reads back exactly.
        EXPECT_FALSE(record.fields.at(0).looseQuote || record.fields.at(1).looseQuote);
        // Only the first two fields of each record form a card. Each field's text is turned back
        // into UTF-8 for comparison with the table.
        cards.emplace_back(testing_support::Utf8(record.fields.at(0).Text()),
                           testing_support::Utf8(record.fields.at(1).Text()));
    }
    return cards;
}

class RoundTripTest : public testing::TestWithParam<RoundTrip> {};

TEST_P(RoundTripTest, TrainerAndCheckerGetTheInputsSides)
{
    const RoundTrip& c = GetParam();
    const testing_support::TempDir dir;
    // The file is written under the row's own name, since its extension and contents together
    // decide how vuvmake reads it.
    const auto input = dir.WriteFile(c.file, c.bytes);
    std::vector<std::string> args = c.options;
    args.push_back(input.string());
    const vuvmake_test::RunResult run = vuvmake_test::Run(args);
    // ASSERT stops the test here, because a failed run leaves no output for the checks below to
    // read.
    ASSERT_EQ(run.status, 0) << run.err;
    // An empty warning requires silence: any "предупреждение" in stderr, even an unrelated one,
    // fails the row.
    if (c.warning.empty()) {
        EXPECT_EQ(run.err.find("предупреждение"), std::string::npos) << run.err;
    } else {
        EXPECT_NE(run.err.find(c.warning), std::string::npos) << run.err;
    }

    // With no -o, the output lands beside the input under the input's name with ".vuv" in place of
    // its last extension.
    const std::string bytes = vuvmake_test::ReadBytes(
        dir.path() / std::filesystem::path(c.file).replace_extension(".vuv"));
    const vuvmake_test::Trained trained = vuvmake_test::TrainerReads(bytes);
    EXPECT_EQ(trained.cards, c.sides);
    // Each card must store exactly two sides. For example, three expected cards require six stored
    // sides, so no card gains or loses a side that the pairs alone would miss.
    EXPECT_EQ(trained.storedSides, static_cast<int>(2 * c.sides.size()));

    // The checker reads the same output bytes independently; it may report Info findings but
    // nothing more severe.
    const cardcheck::CheckResult checked = cardcheck::CheckCardBytes(bytes);
    for (const cardcheck::Finding& finding : checked.findings) {
        EXPECT_EQ(finding.severity, cardcheck::Severity::Info) << finding.message;
    }
    // The checker's reading, exported and read back, must equal the trainer's. Both readers
    // therefore agree on every side and on the order of the cards.
    EXPECT_EQ(exported(checked), c.sides);
}

// Named as in the refusal suite, so a failure reads as, for example,
// Inputs/RoundTripTest.TrainerAndCheckerGetTheInputsSides/TabsAndLf.
INSTANTIATE_TEST_SUITE_P(Inputs, RoundTripTest, testing::ValuesIn(kRoundTrips),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(RoundTrip, ListNameComesFromTheFileOrNameWithItsAmpersandsDoubled)
{
    const testing_support::TempDir dir;
    // Only the last extension is dropped. "my words.v2.tsv" gives the output "my words.v2.vuv" and
    // the list name "my words.v2", which TrainerReads reports inside angle brackets.
    const auto input = dir.WriteFile("my words.v2.tsv", "a\tб\n");
    ASSERT_EQ(vuvmake_test::Run({input.string()}).status, 0);
    EXPECT_EQ(
        vuvmake_test::TrainerReads(vuvmake_test::ReadBytes(dir.path() / "my words.v2.vuv")).caption,
        "<my words.v2>");

    // --name overrides the file-derived name, and -o sends the output to t.vuv beside the input
    // instead of replacing the earlier file.
    ASSERT_EQ(vuvmake_test::Run({"--name", "Tom & \"Jerry\"", "-o", (dir.path() / "t.vuv").string(),
                                 input.string()})
                  .status,
              0);
    const std::string bytes = vuvmake_test::ReadBytes(dir.path() / "t.vuv");
    // The single '&' in the name is stored doubled, while the double quotes stay as typed.
    EXPECT_EQ(vuvmake_test::TrainerReads(bytes).caption, "<Tom && \"Jerry\">");
    // The checker must find no loss or doubt in a caption that holds both an ampersand and quotes.
    EXPECT_FALSE(cardcheck::CheckCardBytes(bytes).lossOrDoubt);
}

TEST(RoundTrip, AWindows1251FileNameGivesACyrillicListName)
{
    const testing_support::TempDir dir;
    // The file name's bytes are not UTF-8. The output keeps the same bytes, with only the
    // extension changed.
    const auto input = dir.WriteFile("\xD1\xEB\xEE\xE2\xE0.tsv", "a\tб\n"); // "Слова"
    ASSERT_EQ(vuvmake_test::Run({input.string()}).status, 0);
    // The list name must still reach the trainer as Cyrillic text, decoded from those bytes.
    EXPECT_EQ(
        vuvmake_test::TrainerReads(vuvmake_test::ReadBytes(dir.path() / "\xD1\xEB\xEE\xE2\xE0.vuv"))
            .caption,
        "<Слова>");
}

// vuvcheck --tsv, then vuvmake --stored: the README's way to edit a deck in a spreadsheet.
TEST(RoundTrip, CheckerExportMadeStoredGivesTheSameCards)
{
    // Pairs a label, shown through SCOPED_TRACE when a deck fails, with that deck's card file
    // bytes.
    struct Deck {
        std::string name;
        std::string bytes;
    };
    std::vector<Deck> decks;
    // Every file in the examples directory is taken as a deck. The order does not matter, since
    // each deck is checked on its own.
    for (const auto& entry : std::filesystem::directory_iterator(KALVORO_EXAMPLES)) {
        decks.push_back({entry.path().filename().string(), vuvmake_test::ReadBytes(entry.path())});
    }
    // Requiring at least two examples stops an emptied examples directory from passing the test on
    // the built decks alone.
    ASSERT_GE(decks.size(), 2u);
    // Stored sides with doubled ampersands, quotes, a tab, a line break and a CR LF: the export
    // has to quote these, and --stored has to take them back unchanged.
    decks.push_back(
        {"ampersands and line breaks",
         testing_support::CardFile("Tom & co", {{"Tom && Jerry", "R&D"},
                                                {"one\ntwo", "&&&&"},
                                                {"\"quoted\"\tand tab", "x&&y\r\nz"}})});
    // Sides a typed list or a spreadsheet would start with, which a list of them keeps.
    decks.push_back({"numbered lines",
                     testing_support::CardFile("numbers", {{"1.", "один"}, {"2. two", "два"}})});
    // A "Title:" side and language names look like the title and heading lines that the round-trip
    // table shows being skipped. Here the --stored import has to keep them as cards.
    decks.push_back(
        {"a title and headings", testing_support::CardFile("languages", {{"Title:", "заглавие"},
                                                                         {"English", "английский"},
                                                                         {"German", "немецкий"}})});
    for (const Deck& deck : decks) {
        SCOPED_TRACE(deck.name);
        // The trainer's reading of the original deck is the reference the rebuilt deck must match.
        const vuvmake_test::Trained before = vuvmake_test::TrainerReads(deck.bytes);
        ASSERT_FALSE(before.cards.empty());
        // A fresh directory for each deck means deck.vuv never already exists. Otherwise it would
        // be refused without --force, as the refusal tests show.
        const testing_support::TempDir dir;
        // Exports the checker's reading of the deck as TSV, the same export the comment above
        // names as vuvcheck --tsv.
        const auto tsv = dir.WriteFile(
            "deck.tsv", cardcheck::CardsAsTsv(cardcheck::CheckCardBytes(deck.bytes).trained));
        // --stored takes the sides in their stored form, so ampersands that are already doubled
        // are not doubled again. The StoredSidesKeepTheirAmpersands row shows this.
        const vuvmake_test::RunResult run = vuvmake_test::Run({"--stored", tsv.string()});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(
            vuvmake_test::TrainerReads(vuvmake_test::ReadBytes(dir.path() / "deck.vuv")).cards,
            before.cards);
    }
}

// The file is written in the one form the trainer reads, and in no other.
TEST(RoundTrip, WritesTheExactTagForm)
{
    const testing_support::TempDir dir;
    const auto input = dir.WriteFile("w.tsv", "a\tб\n");
    ASSERT_EQ(vuvmake_test::Run({input.string()}).status, 0);
    // The whole file is compared byte for byte: a UTF-8 mark, the declaration, a cardlist named
    // after the file stem "w", and one card with sides="2" holding two txt sides. Each element
    // ends with "\n", so any change in spacing, attribute order or line ends fails here.
    EXPECT_EQ(
        vuvmake_test::ReadBytes(dir.path() / "w.vuv"),
        kUtf8Mark + testing_support::kDeclaration +
            "\n<cardlist name=\"w\">\n"
            "<card sides=\"2\"><side type=\"txt\">a</side><side type=\"txt\">б</side></card>\n"
            "</cardlist>\n");
}

} // namespace
