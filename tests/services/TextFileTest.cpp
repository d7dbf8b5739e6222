// SPDX-License-Identifier: MIT
#include "services/TextFile.h"

#include "services/FileError.h"
#include "services/ReadLimit.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using testing_support::TempDir;
using testing_support::U16;

// Returns the FileError message, or "(no error)" when the read succeeds; any other exception
// leaves the test.
std::string messageOf(const std::string& path)
{
    try {
        services::ReadTextFile(U16(path));
    } catch (const services::FileError& error) {
        return error.what();
    }
    return "(no error)";
}

TEST(ReadTextFile, ReadsAndDecodesAWholeFile)
{
    const TempDir dir;
    const auto path = dir.WriteFile("deck.vuv", "\xEF\xBB\xBF<a>\xD0\x94\xD0\xB0</a>");
    const services::DecodedText decoded = services::ReadTextFile(U16(path.string()));
    EXPECT_EQ(decoded.text, u"<a>Да</a>");
    EXPECT_EQ(decoded.encoding, services::TextEncoding::Utf8WithMark);
}

TEST(ReadTextFile, ReportsEachFailureWithItsMessage)
{
    const TempDir dir;
    const std::string root = dir.path().string();
    dir.WriteFile("plain.vuv", "x");
    dir.MakeDir("folder.vuv");
    // A named pipe: opening it for reading would wait for a writer, so the reader has to refuse it
    // before that.
    ASSERT_EQ(::mkfifo((root + "/pipe.vuv").c_str(), 0600), 0);

    // A path one character short of the limit is still read.
    const std::string longest = root + "/" + std::string(247 - root.size() - 1, 'n');
    dir.WriteFile(std::filesystem::path(longest).filename(), "x");
    EXPECT_EQ(messageOf(longest), "(no error)");

    struct FailureCase {
        std::string name;
        std::string path;
        std::string message;
    };
    // The order of cases shows the checks' order: length is judged before the folders are looked
    // up, and a missing folder before a missing file.
    const std::vector<FailureCase> cases = {
        {"248 characters", longest + "n", "The specified path is too long"},
        {"too long wins over a missing folder", root + "/gone/" + std::string(250, 'x'),
         "The specified path is too long"},
        {"missing folder", root + "/gone/deck.vuv", "The specified path was not found"},
        {"a file where a folder should be", root + "/plain.vuv/deck.vuv",
         "The specified path was not found"},
        {"missing file", root + "/deck.vuv", "The specified file was not found"},
        {"a folder", root + "/folder.vuv",
         "Cannot open file \"" + root + "/folder.vuv\". Is a directory"},
        {"a FIFO is refused without waiting for a writer", root + "/pipe.vuv",
         "Cannot open file \"" + root + "/pipe.vuv\". Not a regular file"},
        // The system would open plain.vuv, the part before the NUL.
        {"a NUL in the path", root + "/plain.vuv" + std::string(1, '\0') + "x",
         "Cannot open file \"" + root + "/plain.vuv\uFFFDx\". Invalid argument"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(messageOf(c.path), c.message);
    }
}

TEST(ReadNativeFile, OpensAnyPathTheSystemCanAndNamesItAsShown)
{
    const TempDir dir;
    const std::string root = dir.path().string();
    // 300 characters: the trainer refuses it, the system opens it.
    const std::string folder = root + "/" + std::string(150, 'd') + "/" + std::string(100, 'e');
    // substr drops root and its slash, since WriteFile takes a path under the temporary folder;
    // the file path passes 300 characters.
    const auto deep = dir.WriteFile(folder.substr(root.size() + 1) + "/deck.vuv", "deep");
    EXPECT_TRUE(services::TrainerRefusesPath(deep.string()));
    EXPECT_EQ(services::ReadNativeFile(deep.string()), "deep");
    EXPECT_THROW(services::ReadTrainerFile(deep.string()), services::FileError);

    // A Windows-1251 name opens by its bytes; a message shows it decoded.
    const auto cp1251 = dir.WriteFile("\xD1\xEB\xEE\xE2\xE0.vuv", "слова");
    EXPECT_FALSE(services::TrainerRefusesPath(cp1251.string()));
    EXPECT_EQ(services::ReadTrainerFile(cp1251.string()), "слова");
    dir.MakeDir("\xCF\xE0\xEF\xEA\xE0.vuv");
    try {
        services::ReadNativeFile(root + "/\xCF\xE0\xEF\xEA\xE0.vuv");
        ADD_FAILURE() << "a folder was read";
    } catch (const services::FileError& error) {
        // The message shows the folder name decoded to Cyrillic, not as its raw bytes.
        EXPECT_EQ(std::string(error.what()),
                  "Cannot open file \"" + root + "/Папка.vuv\". Is a directory");
    }
}

TEST(DisplayFileName, ShowsUtf8ThenWindows1251LettersElseReplacements)
{
    // Names are read as UTF-8 when valid, else as Windows-1251 when that gives letters, else each
    // byte outside ASCII becomes U+FFFD.
    const std::vector<std::pair<std::string, std::u16string>> cases = {
        {"plain.vuv", u"plain.vuv"},
        {"\xD0\xA1\xD0\xBB\xD0\xBE\xD0\xB2\xD0\xB0.vuv", u"Слова.vuv"}, // UTF-8
        {"\xD1\xEB\xEE\xE2\xE0 \xB9"
         "1.vuv",
         u"Слова №1.vuv"}, // Windows-1251
        {"\xA8\xEB\xEA\xE0.vuv", u"Ёлка.vuv"},
        {"deck\x85\x98.vuv", u"deck\uFFFD\uFFFD.vuv"}, // no letters in Windows-1251
        {"\xE4\x98", u"\uFFFD\uFFFD"},                 // 0x98 is no character there
    };
    for (const auto& [bytes, shown] : cases) {
        SCOPED_TRACE(bytes);
        EXPECT_EQ(services::DisplayFileName(bytes), shown);
    }
}

// Same as messageOf but for any read, so the bounded readers can be wrapped in a lambda.
std::string refusalOf(const std::function<void()>& read)
{
    try {
        read();
    } catch (const services::FileError& error) {
        return error.what();
    }
    return "(no error)";
}

// Never reports enough, so the read goes on to the end of the file or to the bound.
const services::EnoughOfFile kNeverEnough = [](std::string_view) {
    return std::optional<std::size_t>();
};

TEST(ReadFileStart, ReadsUpToTheBoundAndRefusesAByteMore)
{
    const TempDir dir;
    constexpr std::uint64_t kLimit = 1 << 20;
    const auto exact = dir.WriteFile("exact.vuv", std::string(kLimit, 'x'));
    EXPECT_EQ(services::ReadFileStart(exact.string(), kLimit, kNeverEnough).size(), kLimit);

    const auto over = dir.WriteFile("over.vuv", std::string(kLimit + 1, 'x'));
    // One byte past 1 MiB is refused, and the message gives the bound both in MiB and in bytes.
    EXPECT_EQ(refusalOf([&] { services::ReadFileStart(over.string(), kLimit, kNeverEnough); }),
              "Файл «" + over.string() +
                  "» слишком велик: читается не больше 1 МиБ (1048576 байт).");
}

TEST(ReadFileStart, StopsWhereTheReaderHasEnough)
{
    const TempDir dir;
    std::string bytes(3 << 20, 'x');
    // The reader reports enough once it sees this byte, asking to keep 200000 + 1 = 200001 bytes.
    bytes[200000] = '!';
    const auto path = dir.WriteFile("deck.vuv", bytes);
    std::vector<std::size_t> offered;
    const std::string start =
        services::ReadFileStart(path.string(), 1 << 20, [&](std::string_view read) {
            offered.push_back(read.size());
            const std::size_t mark = read.find('!');
            return mark == std::string_view::npos ? std::optional<std::size_t>() : mark + 1;
        });
    EXPECT_EQ(start, bytes.substr(0, 200001));
    // Asked again only after the bytes read have doubled: the looking costs as much as the
    // reading at most.
    ASSERT_GE(offered.size(), 2u);
    for (std::size_t i = 1; i < offered.size(); ++i) {
        // Each offer must be exactly twice the one before it.
        EXPECT_EQ(offered[i], 2 * offered[i - 1]);
    }
}

// A special file that says it is empty is read in steps, up to the bound and no further.
TEST(ReadFileStart, AFileReportingSizeZeroStopsAtTheBound)
{
    struct stat info {};
    // This special file reports size 0 yet gives data, so the reader cannot trust the size and
    // must stop at the 4 MiB bound.
    ASSERT_EQ(::stat("/proc/self/pagemap", &info), 0);
    ASSERT_EQ(info.st_size, 0);
    const TempDir dir;
    const auto link = dir.path() / "pagemap.vuv";
    std::filesystem::create_symlink("/proc/self/pagemap", link);
    EXPECT_EQ(refusalOf([&] { services::ReadFileStart(link.string(), 4 << 20, kNeverEnough); }),
              "Файл «" + link.string() +
                  "» слишком велик: читается не больше 4 МиБ (4194304 байт).");
}

TEST(ReadTrainerFile, RefusesAFileReportingMoreThanTheBoundBeforeReadingIt)
{
    const TempDir dir;
    const auto path = dir.WriteFile("huge.vuv", "<?xml");
    // resize_file makes the file one byte over kReadLimit without writing it, so the refusal has
    // to come from the reported size.
    std::filesystem::resize_file(path, services::kReadLimit + 1);
    EXPECT_EQ(refusalOf([&] { services::ReadTrainerFile(path.string()); }),
              "Файл «" + path.string() +
                  "» слишком велик: читается не больше 1 ГиБ (1073741824 байт).");
}

} // namespace
