// SPDX-License-Identifier: MIT
// Inputs and outputs vuvmake refuses: each names the problem and leaves every file as it was.

#include "VuvmakeRun.h"
#include "tests/support/CardFiles.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using testing_support::kUtf8Mark;

struct Refusal {
    const char* name;
    std::string bytes;
    std::vector<std::string> options;
    std::string message; // after the file name: ":LINE:COLUMN: ошибка: ...", or the whole line
    int status = 1;
};

std::string manyCards(int count)
{
    std::string text;
    for (int i = 1; i <= count; ++i) {
        text += "w" + std::to_string(i) + "\tс" + std::to_string(i) + "\n";
    }
    return text;
}

// A file a real program wrote, kept in tests/fixtures (its README says how each was made).
std::string fixture(const char* name)
{
    // The name is joined to the fixtures directory, so a name starting with "../" reaches a
    // sibling directory, as the Anki and .fods rows do.
    return vuvmake_test::ReadBytes(std::filesystem::path(KALVORO_FIXTURES) / name);
}

// Each row is one refusal. In the ControlBytes row, the length 17 reaches past the 16 written
// characters to take in the literal's closing NUL. That makes 34 bytes in all, holding 13 control
// bytes: the 12 written plus that NUL. The tab and the two line ends in the same input are not
// counted. In the Utf16WithoutAMark and LoneSurrogateInUtf16 rows, the explicit lengths keep the
// embedded zero bytes that a plain literal would stop at.
const std::vector<Refusal> kRefusals = {
    // Not text at all: one line that names what it is, whatever the file is called.
    {"Gzip", fixture("gzip-words.tsv.gz"), {}, ": ошибка: это сжатый файл gzip"},
    {"Bzip2", fixture("bzip2-words.tsv.bz2"), {}, ": ошибка: это сжатый файл bzip2"},
    {"Xz", fixture("xz-words.tsv.xz"), {}, ": ошибка: это сжатый файл xz"},
    {"Png", fixture("imagemagick.png"), {}, ": ошибка: это картинка PNG, а не текст"},
    {"Jpeg", fixture("imagemagick.jpg"), {}, ": ошибка: это картинка JPEG, а не текст"},
    {"Pdf",
     "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n1 0 obj\n<</Type/Catalog>>\nendobj\n",
     {},
     ": ошибка: это документ PDF, а не текст"},
    {"Rtf", fixture("writer-words.rtf"), {}, ": ошибка: это документ RTF: откройте его в"},
    {"HtmlPage", fixture("calc-words.html"), {}, ": ошибка: это веб-страница HTML"},
    // SQLite calls this collection's schema out of memory; in 16 KB it is damaged, not big.
    {"CollectionSqliteCallsOutOfMemory",
     fixture("../fuzz/vuvmake_anki-regressions/sqlite-out-of-memory-for-a-damaged-schema"),
     {},
     ": ошибка: база данных не читается как коллекция Anki: база данных повреждена"},
    {"FlatOds",
     fixture("../tools/libreoffice_words.fods"),
     {},
     ": ошибка: это таблица OpenDocument одним файлом XML (.fods)"},
    {"FlatOdt",
     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document "
     "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" office:version=\"1.3\" "
     "office:mimetype=\"application/vnd.oasis.opendocument.text\">",
     {},
     ": ошибка: это документ OpenDocument одним файлом XML (.fodt)"},
    {"GnumericWithoutCompression",
     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gnm:Workbook "
     "xmlns:gnm=\"http://www.gnumeric.org/v10.dtd\">",
     {},
     ": ошибка: это книга Gnumeric (.gnumeric) без сжатия"},
    {"ControlBytes",
     std::string("cat\x01\x02\0\x03\x04\x05\x06\x07\x08\x0E\x0F\x10\n", 17) + "dog\tсобака\n",
     {},
     ": ошибка: это двоичный файл, а не текст (управляющих байтов в нём: 13 из 34)"},
    {"Utf16WithoutAMark",
     std::string("c\0a\0t\0\t\0d\0o\0g\0\n\0", 16),
     {},
     ": ошибка: похоже на текст UTF-16LE без метки порядка байтов"},

    {"LessThanInASide", "ab\tx<y\n", {}, ":1:5: ошибка: знак «<» в стороне"},
    {"LessThanPlacedThroughDoubledQuotes", "a\t\"\"\"q\"\"<\"\n", {}, ":1:9: ошибка: знак «<»"},
    {"LessThanFromAnHtmlEntity", "#html:true\n<b>a</b>\tx &lt;\n", {}, ":2:12: ошибка: знак «<»"},
    {"LessThanFoundLateWritesNothing", manyCards(600) + "a<\tb\n", {}, ":601:2: ошибка: знак «<»"},
    {"TooFewFields", "a\tб\nc\n", {}, ":2:1: ошибка: полей в записи: 1, а нужен столбец 2"},
    {"TooFewFieldsForTheColumns",
     "a\tб\n",
     {"--columns", "1,3"},
     ":1:1: ошибка: полей в записи: 2, а нужен столбец 3"},
    {"OneWindows1251LineInAUtf8File",
     "кот\tcat\nпёс\tdog\n\xEB\xE8\xF1\xE0\tfox\nёж\thedgehog\n",
     {},
     ":3:1: ошибка: байт 0xEB не читается как UTF-8, хотя другие строки файла в UTF-8"},
    {"ForcedUtf8WithABadByte",
     "a\tб\nc\t\xE4\n",
     {"--encoding", "utf-8"},
     ":2:3: ошибка: байт 0xE4 не читается как UTF-8, а задано --encoding utf-8"},
    {"UnusableAsideColumn",
     "#tags column:x\na\tб\n",
     {},
     ":1:14: ошибка: #tags column: ждёт номер столбца"},
    {"AnUnknownHeaderIsARecordOfOneField",
     "#vim: noet\na\tб\n",
     {},
     ":1:1: ошибка: полей в записи: 1, а нужен столбец 2"},
    {"MnemosyneBreaksWithoutHtmlGetTheHtmlHint",
     "cat\tкот<br>кошка\n",
     {},
     ":1:8: ошибка: знак «<» в стороне начинает тег HTML: тренажёр обрезал бы сторону здесь; "
     "если поля — HTML, задайте --html, и теги уберутся"},
    {"AClosingTagGetsTheHtmlHint",
     "<b>cat</b>\tкот\n",
     {},
     ":1:1: ошибка: знак «<» в стороне начинает тег HTML"},
    {"ALessThanBeforeALetterIsNoTag",
     "a<b\tx\n",
     {},
     ":1:2: ошибка: знак «<» в стороне: тренажёр обрезал бы её здесь; замените его или задайте "
     "--replace-lt ЗНАК"},
    {"StoredSidesStillRefuseLessThan", "a\tx<y\n", {"--stored"}, ":1:4: ошибка: знак «<»"},
    {"EmptyName",
     "a\tб\n",
     {"--name", ""},
     "vuvmake: ошибка: --name: имя списка не может быть пустым",
     2},
    {"UnusableSeparator",
     "#separator:ab\na\tб\n",
     {},
     ":1:12: ошибка: разделитель «ab» не подходит"},
    {"QuoteAsSeparator",
     "#separator:\"\na\tб\n",
     {},
     ":1:12: ошибка: разделитель «\"» не подходит"},
    {"HtmlNeitherTrueNorFalse",
     "#html:yes\na\tб\n",
     {},
     ":1:7: ошибка: #html: ждёт true или false"},
    {"InvalidUtf8AfterAMark",
     kUtf8Mark + "a\tб\nc\t\xFF\n",
     {},
     ":2:3: ошибка: байт 0xFF не продолжает UTF-8"},
    {"LoneSurrogateInUtf16",
     std::string("\xFF\xFE"
                 "a\0\t\0\x00\xD8\n\0",
                 10),
     {},
     ":1:3: ошибка: половина суррогатной пары"},
    {"NoRecords", "\n\n", {}, ":1:1: ошибка: во входном файле нет ни одной записи"},
    {"OnlyHeaderLines", "#separator:tab\n#html:true\n", {}, ":1:1: ошибка: во входном файле нет"},
};

// gtest prints a parameter through PrintTo in its failure messages. Printing only the name keeps
// binary inputs such as the gzip and PNG bytes out of the log.
void PrintTo(const Refusal& row, std::ostream* out)
{
    *out << row.name;
}

// The fixture is empty; each row of kRefusals runs as its own instance of the test below.
class RefusalTest : public testing::TestWithParam<Refusal> {};

TEST_P(RefusalTest, NamesTheProblemAndTouchesNoFile)
{
    const Refusal& c = GetParam();
    // Each row gets its own temporary directory, so nothing written for one row can change what
    // another row sees.
    const testing_support::TempDir dir;
    const auto input = dir.WriteFile("words.tsv", c.bytes);
    // A .vuv file already beside the input lets the closing snapshot comparison show that a
    // refusal neither removes nor rewrites files it did not make.
    dir.WriteFile("words-1.vuv", "an older split file\n");
    // The snapshot is taken after both files exist. The later comparison therefore catches any
    // file the run creates, deletes or changes, including the words.vuv a successful run would
    // leave.
    const auto before = vuvmake_test::Snapshot(dir.path());
    std::vector<std::string> args = c.options;
    // Options come first and the input path last, matching the order the other tests pass to Run.
    args.push_back(input.string());

    const vuvmake_test::RunResult run = vuvmake_test::Run(args);
    EXPECT_EQ(run.status, c.status);
    // A message starting with ':' is prefixed with the input's path: ":1:5: ошибка: …" becomes
    // "<dir>/words.tsv:1:5: ошибка: …". A message such as EmptyName's "vuvmake: …" is searched for
    // as written.
    const std::string expected = c.message[0] == ':' ? input.string() + c.message : c.message;
    EXPECT_NE(run.err.find(expected), std::string::npos) << run.err;
    // One mistake, one error: nothing follows from it.
    std::size_t errors = 0;
    // Each search starts one byte past the previous match, so every occurrence of "ошибка: " in
    // stderr is counted once.
    for (std::size_t at = run.err.find("ошибка: "); at != std::string::npos;
         at = run.err.find("ошибка: ", at + 1)) {
        ++errors;
    }
    // Exactly one error: a second one would mean the run carried on past the first refusal.
    EXPECT_EQ(errors, 1u) << run.err;
    EXPECT_EQ(vuvmake_test::Snapshot(dir.path()), before);
}

// Test names are taken from the rows, so a failure reads as, for example,
// Inputs/RefusalTest.NamesTheProblemAndTouchesNoFile/Gzip. gtest needs these names to be distinct
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Inputs, RefusalTest, testing::ValuesIn(kRefusals),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(Refusal, AnExistingOutputIsKeptUnlessForced)
{
    const testing_support::TempDir dir;
    const auto input = dir.WriteFile("words.tsv", "a\tб\n");
    dir.WriteFile("words.vuv", "old");
    // With no -o, the output path is the input's with its extension replaced: words.tsv gives the
    // words.vuv made above. Its existence alone causes the refusal.
    const vuvmake_test::RunResult refused = vuvmake_test::Run({input.string()});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("words.vuv» уже есть; чтобы заменить, добавьте --force"),
              std::string::npos)
        << refused.err;
    // The refused run must leave the old output byte for byte.
    EXPECT_EQ(vuvmake_test::ReadBytes(dir.path() / "words.vuv"), "old");

    // The same input with --force succeeds. The replaced file holds exactly the one card from the
    // input, so nothing of "old" survives.
    ASSERT_EQ(vuvmake_test::Run({"--force", input.string()}).status, 0);
    EXPECT_EQ(vuvmake_test::TrainerReads(vuvmake_test::ReadBytes(dir.path() / "words.vuv")).cards,
              (std::vector<std::pair<std::string, std::string>>{{"a", "б"}}));
}

TEST(Refusal, TheInputIsNeverWrittenOverEvenWhenForced)
{
    const testing_support::TempDir dir;
    // The input's own name is words.vuv, so the default output path is the input itself.
    const auto input = dir.WriteFile("words.vuv", "a\tб\n");
    // Even --force does not allow writing over the input: the run ends with status 1 and the
    // input's bytes stay as written.
    const vuvmake_test::RunResult run = vuvmake_test::Run({"--force", input.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("это входной файл"), std::string::npos) << run.err;
    EXPECT_EQ(vuvmake_test::ReadBytes(input), "a\tб\n");
}

TEST(Refusal, AListNameFromTheFileNameThatCannotBeShown)
{
    const testing_support::TempDir dir;
    // The list name comes from the file name without its extension, giving "a>b". The run refuses
    // it with status 1 and writes nothing.
    const auto input = dir.WriteFile("a>b.tsv", "a\tб\n");
    const auto before = vuvmake_test::Snapshot(dir.path());
    const vuvmake_test::RunResult run = vuvmake_test::Run({input.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("имя списка «a>b» взято из имени входного файла"), std::string::npos)
        << run.err;
    EXPECT_EQ(vuvmake_test::Snapshot(dir.path()), before);
    // Supplying a usable name with --name lets the same input through. This shows the refusal came
    // from the derived name alone.
    EXPECT_EQ(vuvmake_test::Run({"--name", "ab", input.string()}).status, 0);
}

TEST(Refusal, AnUnwritableOutputIsTroubleAndLeavesNothing)
{
    const testing_support::TempDir dir;
    const auto input = dir.WriteFile("words.tsv", "a\tб\n");
    const auto before = vuvmake_test::Snapshot(dir.path());
    // -o points into a directory that does not exist, so writing fails after the input has been
    // read successfully.
    const vuvmake_test::RunResult run =
        vuvmake_test::Run({"-o", (dir.path() / "missing" / "w.vuv").string(), input.string()});
    // Status 2, like the empty --name row, sets a failure to write apart from a refused input
    // (status 1).
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("не удалось записать"), std::string::npos) << run.err;
    // The message carries the system's own reason alongside vuvmake's "не удалось записать".
    EXPECT_NE(run.err.find("нет такого файла или папки"), std::string::npos) << run.err;
    // An unchanged snapshot shows that neither a partial file nor the missing directory was left
    // behind.
    EXPECT_EQ(vuvmake_test::Snapshot(dir.path()), before);
}

} // namespace
