// SPDX-License-Identifier: MIT
// Small files built the way an attacker would, each of which once cost far more than its size:
// each is refused naming what is wrong, or read within the bound, in a child whose address space
// is limited, so that one that would take gigabytes fails here instead of taking the machine.

#include "tests/support/PeerFiles.h"
#include "tests/support/TempDir.h"
#include "tests/tools/VuvmakeRun.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sqlite3.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using testing_support::AnkiCollection;
using testing_support::AnkiPackage;
using testing_support::AnkiSchema;
using testing_support::GeneratedFieldsCollection;
using testing_support::SharedStringInEveryRow;

struct Hostile {
    const char* name;
    const char* file;
    std::string bytes;
    std::vector<std::string> options;
    int status;
    std::string message; // in what vuvmake says
};

// Letters that deflate does not shrink past the zip's own bound of 64 times.
std::string letters(std::size_t count)
{
    std::string text;
    std::uint32_t state = 1;
    for (std::size_t i = 0; i < count; ++i) {
        state = state * 1103515245 + 12345;
        text += static_cast<char>('a' + (state >> 16) % 26);
    }
    return text;
}

// One cloze note of this much text and deletions c1 to c`deletions`.
std::string clozeNote(std::size_t text, int deletions)
{
    std::string field = letters(text);
    for (int n = 1; n <= deletions; ++n) {
        field += " {{c" + std::to_string(n) + "::a}}";
    }
    return AnkiPackage(AnkiCollection(AnkiSchema::Legacy, {{1, true, {field, ""}, "D"}}),
                       "collection.anki2");
}

// A sheet of one row of two cells of `cell` bytes each, repeated `times`.
std::string repeatedRow(std::size_t cell, const std::string& times)
{
    return testing_support::OdsWithContent(
        "<table:table table:name=\"a\"><table:table-row table:number-rows-repeated=\"" + times +
        "\"><table:table-cell office:value-type=\"string\"><text:p>" + std::string(cell, 'x') +
        "</text:p></table:table-cell><table:table-cell office:value-type=\"string\"><text:p>" +
        std::string(cell, 'y') + "</text:p></table:table-cell></table:table-row></table:table>");
}

// A vocabulary of this many languages and as many entries with no translation.
std::string manyLanguages(int count)
{
    std::vector<std::string> languages;
    for (int i = 0; i < count; ++i) {
        languages.push_back("l" + std::to_string(i));
    }
    return testing_support::KvtmlFile(
        "t", languages, std::vector<std::vector<std::string>>(static_cast<std::size_t>(count)));
}

// A sheet whose A1 names a shared string by this index, B1 by 1.
std::string sharedIndex(const std::string& index)
{
    return testing_support::XlsxWithSheet("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>" + index +
                                              "</v></c><c r=\"B1\" t=\"s\"><v>1</v></c></row>",
                                          "<si><t>a</t></si><si><t>b</t></si>");
}

std::string repeated(const std::string& line, std::size_t times)
{
    std::string text;
    for (std::size_t i = 0; i < times; ++i) {
        text += line;
    }
    return text;
}

// A sheet of one row: a card's two cells, `empty` empty ones, then a cell of two runs of spaces
// that make 2 MiB together, written in a few bytes.
std::string spacesAfter(int empty)
{
    return testing_support::OdsWithContent(
        "<table:table table:name=\"a\"><table:table-row><table:table-cell><text:p>a</text:p>"
        "</table:table-cell><table:table-cell><text:p>б</text:p></table:table-cell>" +
        repeated("<table:table-cell/>", static_cast<std::size_t>(empty)) +
        "<table:table-cell><text:p><text:s text:c=\"1048576\"/>x<text:s text:c=\"1048576\"/>"
        "</text:p></table:table-cell></table:table-row></table:table>");
}

// A package whose collection unpacks to nearly the bound of 64 times the package's size, so that
// the collection and the zstd stream it is packed in, charged together, would pass it: letters
// that zstd packs little beside a field it packs to nothing, as many as put the collection
// between the bound less the stream and the bound.
std::string collectionNearTheBound()
{
    std::size_t low = 0;
    std::size_t high = 100000;
    while (true) {
        const std::size_t count = (low + high) / 2;
        const std::string collection = AnkiCollection(
            AnkiSchema::Legacy, {{1, false, {letters(count), std::string(1 << 20, 'a')}, "D"}});
        const std::string package = AnkiPackage(collection, "collection.anki21b");
        const std::size_t bound = 64 * package.size();
        if (collection.size() > bound) {
            low = count + 1;
        } else if (collection.size() + package.size() / 2 <= bound) {
            high = count - 1;
        } else {
            return package;
        }
    }
}

// Calc's .xls whose sheet says it holds `rows` rows of `columns` columns: the DIMENSIONS record,
// id 0x0200 and 14 bytes long, made to declare them.
std::string xlsDeclaring(std::uint32_t rows, std::uint16_t columns)
{
    std::string xls =
        vuvmake_test::ReadBytes(std::filesystem::path(KALVORO_FIXTURES) / "calc-words.xls");
    const std::size_t at = xls.find(std::string("\x00\x02\x0e\x00", 4));
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos) {
        for (int i = 0; i < 4; ++i) {
            xls[at + 8 + i] = static_cast<char>(rows >> (8 * i));
        }
        xls[at + 14] = static_cast<char>(columns);
        xls[at + 15] = static_cast<char>(columns >> 8);
    }
    return xls;
}

const std::vector<Hostile> kHostile = {
    // A message a line kept, before: 1.8 GB for 5 million lines.
    {"OneFieldOnEveryLine",
     "words.txt",
     repeated("a\n", 200000),
     {},
     1,
     ": ошибка: и ещё 199900 таких же находок (записи, в которых меньше полей, чем нужно), здесь "
     "и ниже: показаны первые 100"},
    {"MixedAlphabetsInEveryWord",
     "words.txt",
     repeated("xд\tyж\n", 2000),
     {},
     0,
     ": предупреждение: и ещё 3900 таких же находок (слова, смешивающие латинские и "
     "кириллические буквы)"},
    // Each read string 0, before: a card with another cell's text, and exit 0.
    {"SharedIndexPastAnyNumber",
     "words.xlsx",
     sharedIndex("99999999999999999999999"),
     {},
     1,
     ": ошибка: ячейка A1 ссылается на общую строку «99999999999999999999999», а это не её номер"},
    {"SharedIndexBelowZero",
     "words.xlsx",
     sharedIndex("-1"),
     {},
     1,
     ": ошибка: ячейка A1 ссылается на общую строку «-1», а это не её номер"},
    {"SharedIndexInHex",
     "words.xlsx",
     sharedIndex("0x1"),
     {},
     1,
     ": ошибка: ячейка A1 ссылается на общую строку «0x1», а это не её номер"},
    {"SharedIndexAfterASpace",
     "words.xlsx",
     sharedIndex(" 1"),
     {},
     1,
     ": ошибка: ячейка A1 ссылается на общую строку « 1», а это не её номер"},
    {"SharedIndexPastTheStrings",
     "words.xlsx",
     sharedIndex("2"),
     {},
     1,
     ": ошибка: ячейка A1 ссылается на общую строку 2, а её нет"},
    {"SharedIndexInRange", "words.xlsx", sharedIndex("0"), {}, 0, "записано карточек: 1"},
    // 600 MB of card text from an 895-byte package, before.
    {"AnkiGeneratedFields",
     "words.apkg",
     AnkiPackage(GeneratedFieldsCollection("hex(zeroblob(15000000)) || char(31) || 'x'"),
                 "collection.anki2"),
     {},
     1,
     ": ошибка: это не коллекция Anki: столбец notes.flds не хранится, а вычисляется"},
    // 1 000 cards and 101 MB from 3.5 KB, before.
    // Refused for the sum of the packed and the unpacked bytes, before.
    {"AnkiCollectionNearlyAtTheBound",
     "words.apkg",
     collectionNearTheBound(),
     {},
     0,
     "записано карточек: 1"},
    {"ClozeCopies",
     "words.apkg",
     clozeNote(100000, 1000),
     {},
     1,
     ": ошибка: файл дал бы карточек больше, чем позволяет его размер (64 его размера и 1 МиБ): "
     "их умножают пропуски заметки 1 (1000 карточек с её текстом)"},
    {"ClozeNoteOfAFewDeletions", "words.apkg", clozeNote(100000, 3), {}, 0, "записано карточек: 3"},
    // 2 048 files and 2.2 GB from 515 bytes, before.
    {"OdsRowRepeatedABillionTimes",
     "words.ods",
     repeatedRow(1024, "1000000000"),
     {},
     1,
     "их умножают повторённые строки (строка 1 повторяется 1048576 раз)"},
    {"OdsRowRepeatedAHundredTimes",
     "words.ods",
     repeatedRow(1024, "100"),
     {},
     0,
     "записано карточек: 100"},
    // A run of spaces is as long as the sheet says, within a cell's bound; a cell no card takes
    // is not gathered at all.
    {"OdsSpacesPastTheLongestCell",
     "words.ods",
     spacesAfter(0),
     {},
     1,
     ": ошибка: content.xml, строка 2: в ячейке больше 1 МиБ текста"},
    {"OdsSpacesInAColumnNoCardTakes", "words.ods", spacesAfter(1), {}, 0, "записано карточек: 1"},
    // Out of memory, before.
    {"SharedStringInEveryRow",
     "words.xlsx",
     SharedStringInEveryRow(std::string(1 << 20, 'a'), 20000),
     {},
     1,
     "их умножают общие строки книги, взятые в ячейки снова и снова (строка "},
    // Rows of more than a MiB each are taken one by one, the sheet read on after each.
    {"SharedStringOfLettersInAFewRows",
     "words.xlsx",
     SharedStringInEveryRow(letters(600000), 4),
     {},
     0,
     "записано карточек: 4"},
    {"OdsRowsOfLongCells",
     "words.ods",
     testing_support::OdsWithContent(
         "<table:table table:name=\"a\">" +
         repeated("<table:table-row><table:table-cell><text:p>" + letters(600000) +
                      "</text:p></table:table-cell><table:table-cell><text:p>" + letters(600001) +
                      "</text:p></table:table-cell></table:table-row>",
                  3) +
         "</table:table>"),
     {},
     0,
     "записано карточек: 3"},
    // 3.1 GB for 608 KB, before: room for every language in every entry.
    {"KvtmlOfTenThousandLanguages",
     "words.kvtml",
     manyLanguages(10000),
     {},
     1,
     ": предупреждение: записи без перевода на один из двух языков пропущены, здесь и ещё 9999"},
    // 210 MB for 6 KB, before: FreeXL keeps 16 bytes for each cell a sheet declares; a child
    // opening it first is stopped at the bound.
    {"XlsDeclaringMillionsOfCells",
     "words.xls",
     xlsDeclaring(65536, 200),
     {},
     1,
     "объявляет больше ячеек, чем может быть в файле такого размера"},
};

void PrintTo(const Hostile& row, std::ostream* out)
{
    *out << row.name;
}

class HostileFileTest : public testing::TestWithParam<Hostile> {};

// The address space the test has now, in bytes.
rlim_t addressSpaceNow()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmSize:", 0) == 0) {
            return static_cast<rlim_t>(std::stoull(line.substr(7))) * 1024;
        }
    }
    return 0;
}

struct ChildRun {
    int status = -1; // the exit status, or -1 for a signal
    std::string err;
};

// vuvmake run in a child process after `limit` has bounded it there.
ChildRun runInChild(const testing_support::TempDir& dir, const std::vector<std::string>& args,
                    const std::function<void()>& limit)
{
    const auto said = dir.path() / "said.txt";
    const pid_t child = fork();
    if (child == 0) {
        limit();
        const vuvmake_test::RunResult run = vuvmake_test::Run(args);
        std::ofstream(said) << run.err;
        _exit(run.status);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) {
        return {};
    }
    ChildRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, vuvmake_test::ReadBytes(said)};
    std::filesystem::remove(said);
    return run;
}

TEST_P(HostileFileTest, IsRefusedOrReadWithinItsBudget)
{
    const Hostile& c = GetParam();
    const testing_support::TempDir dir;
    const auto input = dir.WriteFile(c.file, c.bytes);
    const auto before = vuvmake_test::Snapshot(dir.path());
    std::vector<std::string> args = c.options;
    args.insert(args.end(), {"-o", (dir.path() / "out.vuv").string(), input.string()});
    // Every file here is under 4 MB: its budget is at most 64 times that and a base, so 512 MiB
    // more than the test holds now is room enough; before, each took gigabytes.
    const rlim_t limit = addressSpaceNow() + (rlim_t{512} << 20);

    const ChildRun run = runInChild(dir, args, [&] {
        const rlimit space{limit, limit};
        setrlimit(RLIMIT_AS, &space);
    });
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    if (c.status != 0) {
        EXPECT_EQ(vuvmake_test::Snapshot(dir.path()), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, HostileFileTest, testing::ValuesIn(kHostile),
                         [](const auto& row) { return std::string(row.param.name); });

// SQLite out of memory is memory running out, as anywhere else: status 2, not a damaged file.
TEST(HostileFiles, SqliteOutOfMemoryIsAMemoryFailure)
{
    const testing_support::TempDir dir;
    const auto input = dir.WriteFile(
        "words.apkg", AnkiPackage(AnkiCollection(AnkiSchema::Legacy, {{1, false, {"a", "б"}, "D"}}),
                                  "collection.anki2"));
    const auto before = vuvmake_test::Snapshot(dir.path());
    const ChildRun run =
        runInChild(dir, {input.string()}, [] { sqlite3_hard_heap_limit64(16 * 1024); });
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_NE(run.err.find(input.string() + ": ошибка: недостаточно памяти, чтобы его прочитать"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(vuvmake_test::Snapshot(dir.path()), before);
}

} // namespace
