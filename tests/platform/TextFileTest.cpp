// SPDX-License-Identifier: MIT
#include "platform/TextFile.h"

#include "platform/FileError.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using testing_support::TempDir;
using testing_support::U16;

// Turns a FileError into its message and a successful read into "(no error)", so success and each
// failure compare as strings; other exception types pass through and fail the test.
std::string messageOf(const std::string& path)
{
    try {
        platform::ReadTextFile(U16(path));
    } catch (const platform::FileError& error) {
        return error.what();
    }
    return "(no error)";
}

TEST(ReadTextFile, ReadsAndDecodesAWholeFile)
{
    const TempDir dir;
    // A UTF-8 mark followed by two-byte letters: the text must come back without the mark, and the
    // encoding must say the mark was there.
    const auto path = dir.WriteFile("deck.vuv", "\xEF\xBB\xBF<a>\xD0\x94\xD0\xB0</a>");
    const platform::DecodedText decoded = platform::ReadTextFile(U16(path.string()));
    EXPECT_EQ(decoded.text, u"<a>Да</a>");
    EXPECT_EQ(decoded.encoding, platform::TextEncoding::Utf8WithMark);
}

TEST(ReadTextFile, ReportsEachFailureWithItsMessage)
{
    const TempDir dir;
    const std::string root = dir.path().string();
    dir.WriteFile("plain.vuv", "x");
    dir.MakeDir("folder.vuv");
    // A FIFO to refuse; opening one for reading blocks until a writer appears, so the read must
    // reject it before it waits.
    ASSERT_EQ(::mkfifo((root + "/pipe.vuv").c_str(), 0600), 0);

    // A path one character short of the limit is still read.
    const std::string longest = root + "/" + std::string(247 - root.size() - 1, 'n');
    // With a root of r characters, the name has 246 - r, so root, slash and name make 247
    // characters, and only the name goes to WriteFile.
    dir.WriteFile(std::filesystem::path(longest).filename(), "x");
    EXPECT_EQ(messageOf(longest), "(no error)");

    struct FailureCase {
        std::string name;
        std::string path;
        std::string message;
    };
    // The expected messages fix precedence: length is judged before any lookup, a missing folder
    // and a file standing in for a folder share one message, and only an entry that exists but
    // cannot be read gets the quoted-path form.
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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(messageOf(c.path), c.message);
    }
}

} // namespace
