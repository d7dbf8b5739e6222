// SPDX-License-Identifier: MIT
// Other programs' files: the list names they give, the word list's rules their records go through,
// the ones refused (and nothing written), and the vocabularies KDE's programs ship.

#include "VuvmakeRun.h"
#include "cardcheck/CardCheck.h"
#include "tests/support/PeerFiles.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using testing_support::AnkiCollection;
using testing_support::AnkiPackage;
using testing_support::AnkiSchema;

// One input file with its bytes and extra options, and the list name the trainer must read from
// the card file made. The & of a kvtml title comes back doubled there, inside angle brackets.
struct Named {
    const char* name;
    const char* file;
    std::string bytes;
    std::vector<std::string> options;
    std::string caption;
};

TEST(PeerFiles, ListNameComesFromTheTitleOrTheOneDeck)
{
    const std::vector<Named> cases = {
        {"KvtmlTitle",
         "v.kvtml",
         testing_support::KvtmlFile("Tiere & Co", {"de", "ru"}, {{"Hund", "собака"}}),
         {},
         "<Tiere && Co>"},
        {"OneAnkiDeck",
         "d.apkg",
         AnkiPackage(AnkiCollection(AnkiSchema::Current, {{1, false, {"a", "б"}, "Lang::Verbs"}}),
                     "collection.anki21b"),
         {},
         "<Lang::Verbs>"},
        {"TwoAnkiDecksKeepTheFileName",
         "d.apkg",
         AnkiPackage(AnkiCollection(AnkiSchema::Legacy,
                                    {{1, false, {"a", "б"}, "One"}, {2, false, {"c", "д"}, "Two"}}),
                     "collection.anki2"),
         {},
         "<d>"},
        {"NameOptionWins",
         "v.kvtml",
         testing_support::KvtmlFile("Tiere", {"de", "ru"}, {{"Hund", "собака"}}),
         {"--name", "Мой список"},
         "<Мой список>"},
    };
    for (const Named& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder, so no case can read a card file made by another.
        const testing_support::TempDir dir;
        const auto input = dir.WriteFile(c.file, c.bytes);
        std::vector<std::string> args = c.options;
        args.push_back(input.string());
        const vuvmake_test::RunResult run = vuvmake_test::Run(args);
        ASSERT_EQ(run.status, 0) << run.err;
        // Without -o the card file goes beside the input, with the input's name and .vuv, so
        // v.kvtml gives v.vuv. With two decks that stem, d, is also the list name.
        const auto output = std::filesystem::path(input).replace_extension(".vuv");
        EXPECT_EQ(vuvmake_test::TrainerReads(vuvmake_test::ReadBytes(output)).caption, c.caption);
    }
}

// A word list has no sheets and no decks: the option is not silently dropped.
TEST(PeerFiles, SheetOrDeckOnAWordListIsWarnedAbout)
{
    const testing_support::TempDir dir;
    const auto input = dir.WriteFile("w.tsv", "a\tб\n");
    // --deck is accepted on a .tsv. The run succeeds, stderr carries the warning, and the one card
    // is still made.
    const vuvmake_test::RunResult run = vuvmake_test::Run({"--deck", "Verbs", input.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("предупреждение: --deck не к месту"), std::string::npos) << run.err;
    EXPECT_EQ(vuvmake_test::TrainerReads(vuvmake_test::ReadBytes(dir.path() / "w.vuv")).cards,
              (std::vector<std::pair<std::string, std::string>>{{"a", "б"}}));
}

// What a reader gives goes through the word list's rules, its findings named by place.
struct Ruled {
    const char* name;
    const char* file;
    std::string bytes;
    std::vector<std::string> options;
    // The cards the trainer must read: a warning drops no record, so each case's records all come
    // through.
    std::vector<std::pair<std::string, std::string>> cards;
    std::string finding; // in the messages, after the input's name
};

// Builds rows numbered from 1 whose first side is always "same" and whose second side differs.
// From row 2 on, each row therefore repeats a first side already seen.
std::vector<std::vector<std::string>> repeatedFirstSides(int rows)
{
    std::vector<std::vector<std::string>> sheet;
    for (int row = 1; row <= rows; ++row) {
        sheet.push_back({"same", "другое " + std::to_string(row)});
    }
    return sheet;
}

// The expected cards are the rows themselves, since repeats are warned of and kept.
std::vector<std::pair<std::string, std::string>> repeatedFirstSidesCards(int rows)
{
    std::vector<std::pair<std::string, std::string>> cards;
    for (const std::vector<std::string>& row : repeatedFirstSides(rows)) {
        cards.emplace_back(row[0], row[1]);
    }
    return cards;
}

TEST(PeerFiles, RecordsGoThroughTheWordListsRules)
{
    // With 25 rows the repeats are rows 2 to 25, 24 in all. The summing warning stands at A22, the
    // 21st repeat, and counts the 4 rows from 22 to 25. In the Anki case the picture tag leaves
    // field 1 as sun. With --stored the cell text is kept as given, and only the lone & in B1 is
    // warned of.
    const std::vector<Ruled> cases = {
        {"PictureDroppedWithAWarning",
         "p.apkg",
         AnkiPackage(AnkiCollection(AnkiSchema::Legacy,
                                    {{9, false, {"sun<img src=\"sun.png\">", "солнце"}, "D"}}),
                     "collection.anki2"),
         {},
         {{"sun", "солнце"}},
         ":заметка 9, поле 1: предупреждение: картинки не переносятся"},
        {"StoredKeepsASingleAmpersand",
         "s.ods",
         testing_support::OdsFile({{"Лист1", {{"R&&D", "НИОКР & co"}}}}),
         {"--stored"},
         {{"R&&D", "НИОКР & co"}},
         // As the checker warns of the card file written.
         ":лист «Лист1», ячейка B1: предупреждение: одиночный «&» не будет показан"},
        {"RepeatsPastTwentyAreSummed",
         "r.xlsx",
         testing_support::XlsxFile({{"Слова", repeatedFirstSides(25)}}),
         {},
         repeatedFirstSidesCards(25),
         ":лист «Слова», ячейка A22: предупреждение: и ещё 4 повтора сторон, которые уже были "
         "выше"},
    };
    for (const Ruled& c : cases) {
        SCOPED_TRACE(c.name);
        const testing_support::TempDir dir;
        const auto input = dir.WriteFile(c.file, c.bytes);
        std::vector<std::string> args = c.options;
        args.push_back(input.string());
        const vuvmake_test::RunResult run = vuvmake_test::Run(args);
        ASSERT_EQ(run.status, 0) << run.err;
        // An empty finding means the input's path must not appear in stderr at all, so the run has
        // said nothing about the file.
        if (c.finding.empty()) {
            EXPECT_EQ(run.err.find(input.string()), std::string::npos) << run.err;
        } else {
            // The finding follows the input's path with nothing between them, so its place and its
            // text are checked as one message.
            EXPECT_NE(run.err.find(input.string() + c.finding), std::string::npos) << run.err;
        }
        const auto output = std::filesystem::path(input).replace_extension(".vuv");
        EXPECT_EQ(vuvmake_test::TrainerReads(vuvmake_test::ReadBytes(output)).cards, c.cards);
    }
}

// The temporary folder a test points TMPDIR at, and the one before it back afterwards.
class TemporaryFolder {
public:
    // The old value is copied before setenv runs, because the pointer getenv returns may be
    // overwritten by a later change to the environment.
    explicit TemporaryFolder(const std::filesystem::path& folder)
    {
        if (const char* old = std::getenv("TMPDIR")) {
            old_ = old;
        }
        // The 1 lets setenv replace a TMPDIR that is already set.
        setenv("TMPDIR", folder.c_str(), 1);
    }
    // Copying is deleted so that only one object restores TMPDIR, and only once.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    // Puts the saved value back, or removes TMPDIR when there was none, so the variable leaves a
    // test as it came in.
    ~TemporaryFolder()
    {
        if (old_) {
            setenv("TMPDIR", old_->c_str(), 1);
        } else {
            unsetenv("TMPDIR");
        }
    }

private:
    // Empty when TMPDIR was unset, which the destructor keeps apart from a TMPDIR set to an empty
    // string.
    std::optional<std::string> old_;
};

// A package and a collection go to files that have no name: nothing is left in the temporary
// folder, and nothing but the cards beside the inputs.
TEST(PeerFiles, PackagesAreCopiedOnlyIntoFilesWithoutAName)
{
    const std::string package = AnkiPackage(
        AnkiCollection(AnkiSchema::Current, {{1, false, {"a", "б"}, "D"}}), "collection.anki21b");
    const std::string workbook = testing_support::XlsxFile({{"Слова", {{"c", "д"}}}});
    const testing_support::TempDir dir;
    // scratch becomes TMPDIR for both runs, so any temporary file vuvmake makes lands where the
    // test can look.
    const testing_support::TempDir scratch;
    const auto deck = dir.WriteFile("d.apkg", package);
    const auto sheet = dir.WriteFile("s.xlsx", workbook);
    {
        const TemporaryFolder folder(scratch.path());
        for (const auto& input : {deck, sheet}) {
            const vuvmake_test::RunResult run = vuvmake_test::Run({input.string()});
            ASSERT_EQ(run.status, 0) << run.err;
        }
    }
    // Nothing the runs made in TMPDIR remains once they have finished.
    EXPECT_TRUE(vuvmake_test::Snapshot(scratch.path()).empty());
    auto files = vuvmake_test::Snapshot(dir.path());
    // map::erase by key returns 1 when the key was there, so a sum of 2 means both card files were
    // made. What is left must then be the two inputs, byte for byte.
    EXPECT_EQ(files.erase("d.vuv") + files.erase("s.vuv"), 2u);
    EXPECT_EQ(files,
              (std::map<std::string, std::string>{{"d.apkg", package}, {"s.xlsx", workbook}}));
}

// A collection with every column and index Anki fills is read as one that leaves them empty:
// the same cards and the same findings, which name the notes by their ids.
TEST(PeerFiles, ColumnsAndIndexesAnkiFillsChangeNothingRead)
{
    // Notes 1 and 3 both give the first side дом, note 1 once its <b> tags are cleaned, so the
    // duplicate warning must name both ids. Note 2 has its cloze flag set, and note 4 holds an
    // escaped &.
    const std::vector<testing_support::AnkiNote> notes = {
        {1600000000001, false, {"<b>дом</b>", "house"}, "Words"},
        {1600000000002, true, {"{{c1::кот}} и {{c2::пёс}}", ""}, "Words"},
        {1600000000003, false, {"дом", "home"}, "Words"},
        {1600000000004, false, {"a &amp; b", "и"}, "Words"},
    };
    std::vector<std::string> made; // the findings and the card file, for each
    for (const auto columns :
         {testing_support::AnkiColumns::Bare, testing_support::AnkiColumns::AsAnki}) {
        const testing_support::TempDir dir;
        const auto input = dir.WriteFile(
            "d.apkg", AnkiPackage(AnkiCollection(AnkiSchema::Current, notes, 0, columns),
                                  "collection.anki21b"));
        const vuvmake_test::RunResult run = vuvmake_test::Run({input.string()});
        ASSERT_EQ(run.status, 0) << run.err;
        std::string said = run.err; // without the folder, which differs
        // Every occurrence of the folder's path is cut, because each message may name the input.
        for (std::size_t at; (at = said.find(dir.path().string())) != std::string::npos;) {
            said.erase(at, dir.path().string().size());
        }
        // made holds stderr followed by the card bytes, so the last check compares messages and
        // output at once.
        made.push_back(said + vuvmake_test::ReadBytes(dir.path() / "d.vuv"));
        EXPECT_NE(run.err.find(":заметка 1600000000003, поле 1: предупреждение: первая сторона "
                               "«дом» уже была (заметка 1600000000001, поле 1)"),
                  std::string::npos)
            << run.err;
    }
    // The Bare and AsAnki collections must give the same messages and the same card file.
    EXPECT_EQ(made.front(), made.back());
}

// Where a collection unpacks to a whole number of the stream's buffers (128 KiB, one collection
// in 32), the frame ends exactly as a buffer fills; it is no stream cut short.
TEST(PeerFiles, ACollectionOfWholeUnpackingBuffersIsRead)
{
    std::vector<testing_support::AnkiNote> notes;
    std::string collection;
    // Notes are added one at a time, with the collection rebuilt after each, until its size is an
    // exact multiple of 131072 bytes (128 × 1024) and it holds at least two notes. Each note
    // carries a second side of more than 900 characters.
    for (std::int64_t id = 1; collection.size() % (128 * 1024) != 0 || notes.size() < 2; ++id) {
        notes.push_back({id,
                         false,
                         {"w" + std::to_string(id), std::string(900, 'x') + std::to_string(id)},
                         "D"});
        collection = AnkiCollection(AnkiSchema::Current, notes);
    }
    const testing_support::TempDir dir;
    const auto input = dir.WriteFile("d.apkg", AnkiPackage(collection, "collection.anki21b"));
    const vuvmake_test::RunResult run = vuvmake_test::Run({input.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    // One card per note shows the data was read to its end, and not stopped at the buffer
    // boundary.
    EXPECT_EQ(
        vuvmake_test::TrainerReads(vuvmake_test::ReadBytes(dir.path() / "d.vuv")).cards.size(),
        notes.size());
}

// Where the temporary folder cannot take a file, a spreadsheet is read from memory; an Anki
// collection, which SQLite must read from a file, is refused naming the folder.
TEST(PeerFiles, WithoutATemporaryFolderASheetIsStillReadAndAPackageIsNot)
{
    const testing_support::TempDir dir;
    const auto sheet =
        dir.WriteFile("s.xlsx", testing_support::XlsxFile({{"Слова", {{"c", "д"}}}}));
    const auto deck = dir.WriteFile(
        "d.apkg", AnkiPackage(AnkiCollection(AnkiSchema::Legacy, {{1, false, {"a", "б"}, "D"}}),
                              "collection.anki2"));
    // missing is never created, so no temporary file can be made in it.
    const auto missing = dir.path() / "missing";
    // folder lives until the end of the test, so both runs below see the TMPDIR that points
    // nowhere.
    const TemporaryFolder folder(missing);

    // The workbook run must still succeed, without a temporary file.
    const vuvmake_test::RunResult read = vuvmake_test::Run({sheet.string()});
    ASSERT_EQ(read.status, 0) << read.err;
    EXPECT_EQ(vuvmake_test::TrainerReads(vuvmake_test::ReadBytes(dir.path() / "s.vuv")).cards,
              (std::vector<std::pair<std::string, std::string>>{{"c", "д"}}));

    // The snapshot is taken after s.vuv is written, so the final check sees only what the package
    // run changed.
    const auto before = vuvmake_test::Snapshot(dir.path());
    const vuvmake_test::RunResult run = vuvmake_test::Run({deck.string()});
    // This failure ends with status 2, unlike the input refusals in the table below, which end
    // with 1.
    EXPECT_EQ(run.status, 2);
    // The message gives the input's path, the folder, the variable that set it and the system's
    // reason, in that order.
    EXPECT_NE(run.err.find(deck.string() + ": ошибка: не удалось создать временный файл в папке «" +
                           missing.string() + "» (её задаёт TMPDIR): нет такого файла или папки"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("vuvmake: ничего не записано"), std::string::npos) << run.err;
    EXPECT_EQ(vuvmake_test::Snapshot(dir.path()), before);
}

// A file vuvmake must refuse, with the options it is given.
struct Refusal {
    const char* name;
    const char* file;
    std::string bytes;
    std::vector<std::string> options;
    std::string message; // after the input's name
};

// Eight signature bytes, then 504 zero bytes to fill the first 512, then the given bytes. Callers
// pass names with a zero byte after each letter, so they build them with an explicit length; a
// plain C string would stop at the first zero.
std::string compoundFile(const std::string& inside)
{
    return std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(504, '\0') + inside;
}

// An .ods with content.xml twice: a zip writer refuses to make one, so the second member's name
// is made the same afterwards.
std::string twoMembersOfOneName()
{
    // ZipOf is given two different names of the same length, content.xml and content.xmX, so the
    // edit below changes no size or offset in the archive.
    std::string zip =
        testing_support::ZipOf({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                                {"content.xml", "<a/>"},
                                {"content.xmX", "<a/>"}});
    // Index 10 is the X, the last of the eleven characters. Every copy of the name is changed,
    // both in the member's header and in the archive's directory. A changed copy no longer
    // matches, so the loop ends.
    for (std::size_t at; (at = zip.find("content.xmX")) != std::string::npos;) {
        zip[at + 10] = 'l';
    }
    return zip;
}

// Calc's .xls from tests/fixtures (its README says how it was made).
std::string xlsFixture()
{
    return vuvmake_test::ReadBytes(std::filesystem::path(KALVORO_FIXTURES) / "calc-words.xls");
}

std::string otherDatabase()
{
    // A database with a single people table, so an Anki reader finds no col table in it.
    return testing_support::DatabaseFile(
        "CREATE TABLE people (name text); INSERT INTO people VALUES ('Ann');");
}

std::string nested(int depth)
{
    // Opens depth <a> elements, each inside the last, then closes them, all within the kvtml root.
    // nested(300) goes past the 256 levels that the case expects as the limit.
    return "<?xml version=\"1.0\"?><kvtml version=\"2.0\">" + [&] {
        std::string open, close;
        for (int i = 0; i < depth; ++i) {
            open += "<a>";
            close += "</a>";
        }
        return open + close;
    }() + "</kvtml>";
}

// A workbook whose B1 holds 0.5 in a cell of this number format.
std::string numberIn(const std::string& numFmts, unsigned id)
{
    // B1's s="1" picks the second xf in cellXfs, which carries the given format id. A1 has no
    // style, and the first xf uses format 0.
    return testing_support::XlsxWithStyles(
        "<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"B1\" s=\"1\"><v>0.5</v></c></row>", "",
        numFmts + "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"" + std::to_string(id) +
            "\"/></cellXfs>");
}

// Each row is a file vuvmake must refuse, with the text expected right after its path, sometimes
// only the start of the message. The rows cover compound Office files, zip archives, kvtml, Anki
// packages, documents and workbooks. Later rows also name the place of the error, such as a cell,
// entry, note or cloze deletion. The ZipBomb content holds 20 << 20 spaces, 20 MiB.
const std::vector<Refusal> kRefusals = {
    {"OfficeFileThatIsNoWorkbook",
     "words.doc",
     compoundFile(std::string("W\0o\0r\0d\0D\0o\0c\0u\0m\0e\0n\0t\0", 24)),
     {},
     ": ошибка: это документ Word старого формата (.doc), а не таблица: сохраните слова в "
     "таблице .ods, .xlsx или CSV"},
    {"XlsThatFreeXlCannotRead",
     "words.xls",
     compoundFile(std::string("W\0o\0r\0k\0b\0o\0o\0k\0\0\0", 18)),
     {},
     ": ошибка: книга Excel старого формата (.xls) не читается: файл повреждён: его разделы не "
     "читаются: откройте её в Excel или LibreOffice и сохраните как .ods, .xlsx или CSV"},
    {"XlsCutShort",
     "words.xls",
     xlsFixture().substr(0, 3000),
     {},
     ": ошибка: книга Excel старого формата (.xls) не читается: "},
    // FreeXL would read a directory entry's name as far as its length says, past the entry.
    {"XlsDirectoryNameLongerThanItsEntry",
     "words.xls",
     [] {
         std::string bytes = xlsFixture();
         // The first 512 bytes of the file come before sector 0, so sector n starts at (n + 1) ×
         // 512, and sector 9 starts at 5120.
         const std::size_t directory = (9 + 1) * 512; // the fixture's directory: sector 9
         // Overwrites the two bytes 64 into the first directory entry, so that the name length
         // they hold runs past the entry.
         bytes.replace(directory + 64, 2, "\x00\x6D", 2);
         return bytes;
     }(),
     {},
     ": ошибка: книга Excel старого формата (.xls) не читается: файл сильно повреждён (возможно, "
     "нарочно)"},
    {"XlsNoSuchSheet",
     "words.xls",
     xlsFixture(),
     {"--sheet", "Глаголы"},
     ": ошибка: в книге нет листа «Глаголы»; листы: «words»"},
    {"PasswordXlsx",
     "words.xlsx",
     compoundFile(std::string("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0", 32)),
     {},
     ": ошибка: книга защищена паролем"},
    {"PasswordOds",
     "words.ods",
     testing_support::ZipOf(
         {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
          {"content.xml", "\x93\x11 encrypted"},
          {"META-INF/manifest.xml",
           "<manifest:manifest "
           "xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\">"
           "<manifest:file-entry manifest:full-path=\"content.xml\"><manifest:encryption-data/>"
           "</manifest:file-entry></manifest:manifest>"}}),
     {},
     ": ошибка: таблица защищена паролем"},
    {"DamagedZip",
     "words.ods",
     testing_support::OdsFile({{"Лист1", {{"a", "б"}}}}).substr(0, 200),
     {},
     ": ошибка: zip-архив повреждён: это не zip-архив"},
    {"ZipWithTwoMembersOfOneName",
     "words.ods",
     twoMembersOfOneName(),
     {},
     ": ошибка: zip-архив повреждён: в архиве два файла с одним именем"},
    {"ZipBomb",
     "words.ods",
     testing_support::OdsWithContent("<table:table table:name=\"a\">" + std::string(20 << 20, ' ') +
                                     "</table:table>"),
     {},
     ": ошибка: распакованные данные архива больше предела"},
    {"Kvtml1",
     "words.kvtml",
     "<?xml version=\"1.0\"?>\n<!DOCTYPE kvtml SYSTEM \"kvoctrain.dtd\">\n"
     "<kvtml encoding=\"UTF-8\" generator=\"kwordquiz\" cols=\"2\" lines=\"1\">"
     "<e><o>a</o><t>b</t></e></kvtml>",
     {},
     ": ошибка: это словарь kvtml версии 1"},
    {"KvtmlDeclaringEntities",
     "words.kvtml",
     "<?xml version=\"1.0\"?><!DOCTYPE kvtml [<!ENTITY a \"aaaaaaaa\"><!ENTITY b \"&a;&a;&a;\">]>"
     "<kvtml version=\"2.0\">&b;</kvtml>",
     {},
     ": ошибка: kvtml, строка 1: документ объявляет свои сущности"},
    // The libraries' reasons come in Russian too.
    {"KvtmlNotInItsEncoding",
     "words.kvtml",
     "<?xml version=\"1.0\"?><kvtml version=\"2.0\"><title>bj\xF6rn</title></kvtml>",
     {},
     ": ошибка: kvtml, строка 1: не XML: недопустимый знак (возможно, текст не в той кодировке, "
     "что объявлена)"},
    {"AnkiCollectionNotZstd",
     "words.apkg",
     testing_support::ZipOf({{"collection.anki21b", "not compressed at all"}}),
     {},
     ": ошибка: сжатые zstd данные не распаковываются: это не данные zstd"},
    {"KvtmlNestedTooDeep",
     "words.kvtml",
     nested(300),
     {},
     ": ошибка: kvtml, строка 1: элементы вложены глубже 256 уровней"},
    {"AnkiUnknownSchema",
     "words.apkg",
     AnkiPackage(AnkiCollection(AnkiSchema::Legacy, {{1, false, {"a", "б"}, "D"}}, 99),
                 "collection.anki2"),
     {},
     ": ошибка: коллекция Anki неизвестной версии 99"},
    {"AnkiPackageOfAnUnknownVersion",
     "words.apkg",
     testing_support::ZipOf({{"meta", std::string("\x08\x09", 2)}, {"collection.anki3", "?"}}),
     {},
     ": ошибка: пакет Anki неизвестной версии"},
    {"DatabaseThatIsNotAnki",
     "words.apkg",
     AnkiPackage(otherDatabase(), "collection.anki2"),
     {},
     ": ошибка: это не коллекция Anki: в базе данных нет таблицы col"},
    {"DocxWithoutATableOfTwoColumns",
     "words.docx",
     testing_support::DocxWithBody(
         "<w:p><w:r><w:t>cat - кошка</w:t></w:r></w:p><w:tbl><w:tr><w:tc><w:p><w:r>"
         "<w:t>one column</w:t></w:r></w:p></w:tc></w:tr></w:tbl>"),
     {},
     ": ошибка: в документе нет таблицы хотя бы из двух столбцов"},
    {"OdtWithoutATable",
     "words.odt",
     testing_support::OdtWithText("<text:p>cat - кошка</text:p>"),
     {},
     ": ошибка: в документе нет таблицы хотя бы из двух столбцов"},
    {"LessThanNamesTheDocumentCell",
     "words.docx",
     testing_support::DocxWithBody(
         "<w:tbl><w:tr><w:tc><w:p/></w:tc></w:tr></w:tbl><w:tbl><w:tr><w:tc><w:p><w:r>"
         "<w:t>a</w:t></w:r></w:p></w:tc><w:tc><w:p><w:r><w:t>x &lt; y</w:t></w:r></w:p>"
         "</w:tc></w:tr></w:tbl>"),
     {},
     ":таблица 2, строка 1, ячейка 2: ошибка: знак «<» в стороне"},
    {"PresentationOdp",
     "words.odp",
     testing_support::ZipOf({{"mimetype", "application/vnd.oasis.opendocument.presentation"},
                             {"content.xml", "<x/>"}}),
     {},
     ": ошибка: это документ OpenDocument, но не таблица и не текст "
     "(application/vnd.oasis.opendocument.presentation)"},
    {"ZipOfSomethingElse",
     "words.zip",
     testing_support::ZipOf({{"words.txt", "cat\tкошка\n"}}),
     {},
     ": ошибка: zip-архив, но не таблица .ods или .xlsx, не документ .odt или .docx и не пакет "
     "Anki .apkg или .colpkg: сохраните слова в таблице .ods, .xlsx или CSV"},
    {"NoSuchSheet",
     "words.ods",
     testing_support::OdsFile({{"Лист1", {{"a", "б"}}}}),
     {"--sheet", "Глаголы"},
     ": ошибка: в книге нет листа «Глаголы»; листы: «Лист1»"},
    {"NoSuchDeck",
     "words.apkg",
     AnkiPackage(AnkiCollection(AnkiSchema::Legacy, {{1, false, {"a", "б"}, "Words"}}),
                 "collection.anki2"),
     {"--deck", "Verbs"},
     ": ошибка: в пакете нет колоды «Verbs»; колоды: «Default», «Words»"},
    {"LessThanNamesTheCell",
     "words.xlsx",
     testing_support::XlsxFile({{"Слова", {{"a", "б"}, {"x", "a<b"}}}}),
     {},
     ":лист «Слова», ячейка B2: ошибка: знак «<» в стороне"},
    // A number whose format is not repeated here would give a card other text than the sheet.
    {"XlsxFractionFormat",
     "words.xlsx",
     numberIn("<numFmts><numFmt numFmtId=\"164\" formatCode=\"# ?/?\"/></numFmts>", 164),
     {},
     ": ошибка: ячейка B1 показывает число в формате «# ?/?», а vuvmake так его не покажет: "
     "сохраните книгу как .ods или CSV"},
    {"XlsxMonthNamesInRussian",
     "words.xlsx",
     numberIn("<numFmts><numFmt numFmtId=\"164\" formatCode=\"[$-419]d mmmm yyyy\"/></numFmts>",
              164),
     {},
     ": ошибка: ячейка B1 показывает число в формате «[$-419]d mmmm yyyy»"},
    {"XlsxBuiltInFormatOfTheReadersCountry",
     "words.xlsx",
     numberIn("", 44),
     {},
     ": ошибка: ячейка B1 показывает число в формате «№ 44»"},
    // Formulas written without their values: only a spreadsheet can give them.
    {"XlsxFormulaWithoutAValue",
     "words.xlsx",
     vuvmake_test::WrittenBy("openpyxl-formula.xlsx"),
     {},
     ": ошибка: в ячейке B1 формула без сохранённого значения: откройте файл в программе "
     "электронных таблиц и сохраните его один раз"},
    {"XlsxSharedFormulaWithoutAValue",
     "words.xlsx",
     testing_support::XlsxWithSheet(
         "<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"B1\"><f t=\"shared\" ref=\"B1:B2\" "
         "si=\"0\">A1*2</f><v>2</v></c></row><row r=\"2\"><c r=\"A2\"><v>3</v></c>"
         "<c r=\"B2\"><f t=\"shared\" si=\"0\"/></c></row>",
         ""),
     {},
     ": ошибка: в ячейке B2 формула без сохранённого значения"},
    {"OdsFormulaWithoutAValue",
     "words.ods",
     vuvmake_test::WrittenBy("odfpy-formula.ods"),
     {},
     ": ошибка: в ячейке B1 формула без сохранённого значения"},
    {"XlsxDateThatIsNoIsoDate",
     "words.xlsx",
     testing_support::XlsxWithSheet("<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"B1\" "
                                    "t=\"d\"><v>15.03.2024</v></c></row>",
                                    ""),
     {},
     ": ошибка: в ячейке B1 дата «15.03.2024» не по ISO 8601 или раньше начала счёта дат книги"},
    {"LessThanNamesTheEntry",
     "words.kvtml",
     testing_support::KvtmlFile("t", {"en", "ru"}, {{"a", "б"}, {"x<y", "в"}}),
     {},
     ":запись 2, язык 1: ошибка: знак «<» в стороне"},
    {"LessThanNamesTheNote",
     "words.apkg",
     AnkiPackage(AnkiCollection(AnkiSchema::Legacy, {{42, false, {"a", "x &lt; y"}, "D"}}),
                 "collection.anki2"),
     {},
     ":заметка 42, поле 2: ошибка: знак «<» в стороне"},
    {"LessThanNamesTheClozeDeletion",
     "words.apkg",
     AnkiPackage(AnkiCollection(AnkiSchema::Legacy,
                                {{8, true, {"{{c1::a}} {{c2::b::x &lt; y}}", ""}, "D"}}),
                 "collection.anki2"),
     {},
     ":заметка 8, пропуск c2: ошибка: знак «<» в стороне"},
    {"TooFewFieldsNamesTheNote",
     "words.apkg",
     AnkiPackage(AnkiCollection(AnkiSchema::Current, {{7, false, {"a", "б"}, "D"}}),
                 "collection.anki21b"),
     {"--columns", "1,3"},
     ":заметка 7: ошибка: полей в записи: 2, а нужен столбец 3"},
};

// Google Test finds this PrintTo beside Refusal, so a failure prints the case name instead of the
// bytes, some of which run to 20 MiB.
void PrintTo(const Refusal& row, std::ostream* out)
{
    *out << row.name;
}

class PeerRefusalTest : public testing::TestWithParam<Refusal> {};

TEST_P(PeerRefusalTest, NamesTheProblemAndWritesNothing)
{
    const Refusal& c = GetParam();
    const testing_support::TempDir dir;
    const auto input = dir.WriteFile(c.file, c.bytes);
    // An older numbered card file for the same name is put beside the input before the snapshot.
    // The final check then shows that a refusal neither removes nor rewrites it.
    dir.WriteFile("words-1.vuv", "an older split file\n");
    const auto before = vuvmake_test::Snapshot(dir.path());
    std::vector<std::string> args = c.options;
    args.push_back(input.string());

    const vuvmake_test::RunResult run = vuvmake_test::Run(args);
    // A refusal ends with status 1, and with the closing line saying that nothing was written.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(input.string() + c.message), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("vuvmake: ничего не записано"), std::string::npos) << run.err;
    // The folder must match the snapshot exactly: no card file is made, and words-1.vuv is left as
    // it was.
    EXPECT_EQ(vuvmake_test::Snapshot(dir.path()), before);
}

// Test names come from the row names, which hold only letters and digits, as Google Test requires.
INSTANTIATE_TEST_SUITE_P(Files, PeerRefusalTest, testing::ValuesIn(kRefusals),
                         [](const auto& row) { return std::string(row.param.name); });

// Where a package's vocabularies are: installed, or unpacked by scripts/test.
std::filesystem::path samplesFolder(const char* installed, const char* unpacked)
{
    // The installed folder is used when it exists; otherwise the path under KALVORO_PEER_SAMPLES
    // is used, which may not exist either.
    if (std::filesystem::is_directory(installed)) {
        return installed;
    }
    return std::filesystem::path(KALVORO_PEER_SAMPLES) / unpacked;
}

std::vector<std::filesystem::path> vocabulariesIn(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    // A missing folder yields no files, which the test turns into a skip.
    if (std::filesystem::is_directory(folder)) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (entry.path().extension() == ".kvtml") {
                files.push_back(entry.path());
            }
        }
    }
    // Sorting keeps the run order the same everywhere, since directory iteration order is
    // unspecified.
    std::sort(files.begin(), files.end());
    return files;
}

// Cards made from a real vocabulary: every card has both sides, and the checker finds no error.
void expectSoundCards(const std::filesystem::path& output)
{
    const std::string bytes = vuvmake_test::ReadBytes(output);
    const vuvmake_test::Trained trained = vuvmake_test::TrainerReads(bytes);
    // There must be at least one card, each with both sides. Warnings from the checker are
    // allowed; only its errors fail the test.
    EXPECT_GT(trained.cards.size(), 0u);
    for (const auto& [first, second] : trained.cards) {
        EXPECT_FALSE(first.empty() || second.empty());
    }
    for (const cardcheck::Finding& finding : cardcheck::CheckCardBytes(bytes).findings) {
        EXPECT_NE(finding.severity, cardcheck::Severity::Error) << finding.message;
    }
}

// The vocabularies a KDE package ships. KWordQuiz's examples all become cards; the word lists
// of kdeedu-kvtml-data hold one language, or are of the first kvtml version, so each is made into
// sound cards or refused with its reason and nothing written, never turned into cards with a
// side missing.
struct SampleSet {
    const char* name;
    const char* installed;
    const char* unpacked;
    // False for KWordQuiz, so any refusal in that set fails the test.
    bool refusalsExpected;
};

class PeerSamplesTest : public testing::TestWithParam<SampleSet> {};

TEST_P(PeerSamplesTest, EachIsMadeIntoSoundCardsOrRefusedWithNothingWritten)
{
    const SampleSet& set = GetParam();
    const auto samples = samplesFolder(set.installed, set.unpacked);
    const std::vector<std::filesystem::path> files = vocabulariesIn(samples);
    // Without vocabularies the test is skipped, not failed.
    if (files.empty()) {
        GTEST_SKIP() << "no vocabularies in " << samples << ": scripts/test fetches them";
    }
    for (const auto& file : files) {
        SCOPED_TRACE(file.string());
        const testing_support::TempDir dir;
        const auto output = dir.path() / "out.vuv";
        // Every file gets the same options, and -o puts each output in its own empty folder.
        const vuvmake_test::RunResult run =
            vuvmake_test::Run({"--replace-lt", "‹", "-o", output.string(), file.string()});
        // A successful run is checked for sound cards, and then the next file is taken.
        if (run.status == 0) {
            expectSoundCards(output);
            continue;
        }
        // A refusal is allowed only in sets that expect one. It must end with status 1 and name
        // the file.
        EXPECT_TRUE(set.refusalsExpected) << run.err;
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_NE(run.err.find(file.string() + ": ошибка: "), std::string::npos) << run.err;
        // The folder stays empty, so a refused file leaves not even a partial out.vuv.
        EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    }
}

// One instance per package, each with its installed path and then its folder under the unpacked
// samples.
INSTANTIATE_TEST_SUITE_P(
    Packages, PeerSamplesTest,
    testing::Values(SampleSet{"KWordQuiz", "/usr/share/kwordquiz/examples", "kwordquiz", false},
                    SampleSet{"KdeEduData", "/usr/share/apps/kvtml", "kdeedu", true}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
