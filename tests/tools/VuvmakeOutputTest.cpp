// SPDX-License-Identifier: MIT
// What stands where vuvmake writes: outputs it refuses, earlier parts it takes away or leaves,
// and what a killed run left behind.

#include "VuvmakeRun.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Every entry below folder, links and FIFOs included, without following links.
std::map<std::string, std::string> listing(const fs::path& folder)
{
    // Unlike a content snapshot, entries are recorded by kind. A link is stored as its target and
    // is never followed, and a FIFO is marked without being opened, since reading it would wait
    // for a writer. Only regular files have their bytes read.
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // Names are stored relative to the folder, so two listings of the same folder compare
        // entry by entry.
        const std::string name = fs::relative(entry.path(), folder).string();
        if (entry.is_symlink()) {
            entries[name] = "link to " + fs::read_symlink(entry.path()).string();
        } else if (entry.is_directory()) {
            entries[name] = "folder";
        } else if (entry.is_fifo()) {
            entries[name] = "fifo";
        } else {
            entries[name] = vuvmake_test::ReadBytes(entry.path());
        }
    }
    return entries;
}

// Makes count lines of the form "wN<TAB>сN", one card each, numbered from 1 so that no two cards
// are alike.
std::string numbered(int count)
{
    std::string text;
    for (int i = 1; i <= count; ++i) {
        text += "w" + std::to_string(i) + "\tс" + std::to_string(i) + "\n";
    }
    return text;
}

// A case sets up what stands where the output will go (prepare), gives the number of cards in the
// input, adds options, and states the expected exit status and a piece of the error text.
struct OutputRefusal {
    const char* name;
    std::function<void(const testing_support::TempDir&)> prepare;
    int cards;
    std::vector<std::string> options;
    int status;
    std::string message; // after "vuvmake: ошибка: "
};

void link(const testing_support::TempDir& dir, const char* target, const char* name)
{
    // create_symlink does not need its target to exist, so a dangling link can be made. A relative
    // target is resolved against the link's own folder.
    fs::create_symlink(target, dir.path() / name);
}

const std::vector<OutputRefusal> kOutputRefusals = {
    {"LinkWithoutForce",
     [](const auto& dir) {
         dir.WriteFile("elsewhere.vuv", "kept");
         link(dir, "elsewhere.vuv", "in.vuv");
     },
     1,
     {},
     1,
     "in.vuv» уже есть: это символьная ссылка, а --force ссылки не заменяет"},
    {"DanglingLinkWithoutForce",
     [](const auto& dir) { link(dir, "nowhere.vuv", "in.vuv"); },
     1,
     {},
     1,
     "in.vuv» уже есть: это символьная ссылка, а --force ссылки не заменяет"},
    {"LinkWithForce",
     [](const auto& dir) {
         dir.WriteFile("elsewhere.vuv", "kept");
         link(dir, "elsewhere.vuv", "in.vuv");
     },
     1,
     {"--force"},
     2,
     "in.vuv» — символьная ссылка, а vuvmake пишет и заменяет только обычные файлы"},
    {"DanglingLinkWithForce",
     [](const auto& dir) { link(dir, "nowhere.vuv", "in.vuv"); },
     1,
     {"--force"},
     2,
     "in.vuv» — символьная ссылка"},
    {"Folder",
     [](const auto& dir) { dir.MakeDir("in.vuv"); },
     1,
     {"--force"},
     2,
     "in.vuv» — папка, а vuvmake пишет и заменяет только обычные файлы"},
    {"Fifo",
     [](const auto& dir) { ::mkfifo((dir.path() / "in.vuv").c_str(), 0600); },
     1,
     {"--force"},
     2,
     "in.vuv» — именованный канал (FIFO)"},
    {"Device",
     [](const auto&) {},
     1,
     {"--force", "-o", "/dev/null"},
     2,
     "«/dev/null» — устройство"},
    // One part that cannot be replaced keeps the others as they are.
    {"OnePartOfASplitList",
     [](const auto& dir) {
         dir.WriteFile("in-1.vuv", "old part");
         ::mkfifo((dir.path() / "in-2.vuv").c_str(), 0600);
     },
     600,
     {"--force"},
     2,
     "in-2.vuv» — именованный канал (FIFO)"},
};

void PrintTo(const OutputRefusal& row, std::ostream* out)
{
    *out << row.name;
}

class OutputRefusalTest : public testing::TestWithParam<OutputRefusal> {};

TEST_P(OutputRefusalTest, NamesWhatStandsThereAndChangesNothing)
{
    const OutputRefusal& c = GetParam();
    const testing_support::TempDir dir;
    // The input is named in.tsv, so without -o the output the cases expect is in.vuv beside it.
    const auto input = dir.WriteFile("in.tsv", numbered(c.cards));
    c.prepare(dir);
    // The listing is taken after prepare, so the final comparison checks that the run itself
    // changed nothing: no part, temporary or replacement is left.
    const auto before = listing(dir.path());
    std::vector<std::string> args = c.options;
    args.push_back(input.string());

    const vuvmake_test::RunResult run = vuvmake_test::Run(args);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    // A refused run must not print the count of written cards.
    EXPECT_EQ(run.err.find("записано карточек"), std::string::npos) << run.err;
    EXPECT_EQ(listing(dir.path()), before);
}

INSTANTIATE_TEST_SUITE_P(Outputs, OutputRefusalTest, testing::ValuesIn(kOutputRefusals),
                         [](const auto& row) { return std::string(row.param.name); });

// A part as an earlier run wrote it: the list tag is all that is looked at.
std::string part(const std::string& listName)
{
    // The part has a BOM, an XML declaration and an empty cardlist. Its name attribute, such as
    // "in 2/3", carries the list name with the part number and the number of parts.
    return "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<cardlist name=\"" + listName +
           "\">\n</cardlist>\n";
}

// A case gives the files placed beside in.tsv, the card count, whether --force is passed, which
// files must disappear, and the pieces that must all appear on one warning line.
struct Earlier {
    const char* name;
    std::map<std::string, std::string> files; // beside the input in.tsv
    int cards;
    bool force;
    std::vector<std::string> gone;    // of files, taken away
    std::vector<std::string> warning; // each in one warning line
};

// 600 cards produce two parts and 10 cards produce the single file in.vuv. So with --force, old
// parts beyond what this run writes are removed when their tag names list "in" with a matching
// count. Parts tagged for another list, another count, or not written by vuvmake stay, and are
// named in a warning.
const std::vector<Earlier> kEarlier = {
    {"AShorterListTakesAwayItsOldParts",
     {{"in-1.vuv", part("in 1/3")}, {"in-2.vuv", part("in 2/3")}, {"in-3.vuv", part("in 3/3")}},
     600,
     true,
     {"in-3.vuv"},
     {}},
    {"ASingleFileTakesAwayAllOldParts",
     {{"in-1.vuv", part("in 1/2")}, {"in-2.vuv", part("in 2/2")}},
     10,
     true,
     {"in-1.vuv", "in-2.vuv"},
     {}},
    {"PartsOfAnotherListOrByHandStay",
     {{"in-1.vuv", part("in 1/3")},
      {"in-2.vuv", part("other 2/3")},
      {"in-3.vuv", "made by hand"},
      {"in-4.vuv", part("in 3/3")}},
     10,
     true,
     {"in-1.vuv"},
     {"оставлены «", "in-2.vuv», «", "in-3.vuv», «",
      "in-4.vuv»: это не части списка «in», записанные vuvmake"}},
    {"WithoutForceOldPartsStayWithAWarning",
     {{"in-1.vuv", part("in 1/2")}, {"in-2.vuv", part("in 2/2")}},
     10,
     false,
     {},
     {"прежние части списка остаются: «", "in-2.vuv»; с --force они будут убраны"}},
    {"AMixtureOfTwoRunsIsReported",
     {{"in-1.vuv", part("in 1/2")}, {"in-2.vuv", part("in 2/3")}, {"in-3.vuv", part("in 3/3")}},
     600,
     true,
     {"in-3.vuv"},
     {"части из разных запусков: «", "in-1.vuv» — «in 1/2», «", "in-2.vuv» — «in 2/3»",
      "похоже, прежняя запись была прервана"}},
    {"AnIncompleteSetIsReported",
     {{"in-1.vuv", part("in 1/3")}, {"in-3.vuv", part("in 3/3")}},
     10,
     false,
     {},
     {"из 3 частей списка «in» есть только 2; похоже, прежняя запись была прервана"}},
    {"LeftoversOfAKilledRunAreNamedAndKept",
     {{".vuvmake-00000000000000ab.old", part("in 2/2")},
      {".vuvmake-00000000000000cd.tmp", part("other")}},
     10,
     false,
     {},
     {"осталось от прерванной записи: «", ".vuvmake-00000000000000ab.old» (список «in 2/2»); "
                                          "файл не тронут"}},
};

void PrintTo(const Earlier& row, std::ostream* out)
{
    *out << row.name;
}

class EarlierOutputTest : public testing::TestWithParam<Earlier> {};

TEST_P(EarlierOutputTest, TakesAwayOnlyItsOwnOldPartsAndSaysWhatItFound)
{
    const Earlier& c = GetParam();
    const testing_support::TempDir dir;
    const auto input = dir.WriteFile("in.tsv", numbered(c.cards));
    for (const auto& [name, bytes] : c.files) {
        dir.WriteFile(name, bytes);
    }
    std::vector<std::string> args = {input.string()};
    if (c.force) {
        // --force goes before the input file.
        args.insert(args.begin(), "--force");
    }
    const vuvmake_test::RunResult run = vuvmake_test::Run(args);
    // ASSERT stops here, because every later check reads what a successful run left.
    ASSERT_EQ(run.status, 0) << run.err;

    const auto after = vuvmake_test::Snapshot(dir.path());
    for (const auto& [name, bytes] : c.files) {
        const bool gone = std::find(c.gone.begin(), c.gone.end(), name) != c.gone.end();
        // Above 512 cards the list is split, and this run writes in-1.vuv and in-2.vuv itself, so
        // their old bytes are not compared.
        const bool rewritten = c.cards > 512 && (name == "in-1.vuv" || name == "in-2.vuv");
        SCOPED_TRACE(name);
        if (gone) {
            EXPECT_EQ(after.count(name), 0u);
        } else if (!rewritten) {
            EXPECT_EQ(after.at(name), bytes);
        }
    }
    const std::string written = c.cards > 512 ? "in-1.vuv" : "in.vuv";
    EXPECT_EQ(vuvmake_test::TrainerReads(after.at(written)).cards.size(),
              c.cards > 512 ? 300u : static_cast<std::size_t>(c.cards));
    if (c.warning.empty()) {
        EXPECT_EQ(run.err.find("предупреждение"), std::string::npos) << run.err;
    } else {
        // The first piece locates the warning line. The text up to the next newline (or to the
        // end, if there is none) is cut out, so every piece must be on that same line.
        const std::size_t line = run.err.find("vuvmake: предупреждение: " + c.warning.front());
        ASSERT_NE(line, std::string::npos) << run.err;
        const std::string text = run.err.substr(line, run.err.find('\n', line) - line);
        for (const std::string& piece : c.warning) {
            EXPECT_NE(text.find(piece), std::string::npos) << text;
        }
    }
    // The notice about removed earlier parts must appear exactly when some file was expected to
    // disappear, and never otherwise.
    EXPECT_EQ(run.err.find("убраны прежние части") != std::string::npos, !c.gone.empty())
        << run.err;
}

INSTANTIATE_TEST_SUITE_P(Outputs, EarlierOutputTest, testing::ValuesIn(kEarlier),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
