// SPDX-License-Identifier: MIT
#include "vuvmake/StagedFiles.h"

#include "VuvmakeRun.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

namespace {

using Files = std::map<std::string, std::string>;

// The second Stage throws because its folder does not exist. files then leaves scope without
// Commit, and the first staged file must be gone as well: the folder ends up completely empty,
// with no temporary left behind.
TEST(StagedFiles, AFailedStageLeavesNoFileAndNoTemporary)
{
    const testing_support::TempDir dir;
    {
        vuvmake::StagedFiles files(false);
        files.Stage((dir.path() / "a.vuv").string(), "a");
        EXPECT_THROW(files.Stage((dir.path() / "missing" / "b.vuv").string(), "b"),
                     vuvmake::OutputError);
    }
    EXPECT_EQ(vuvmake_test::Snapshot(dir.path()), Files{});
}

// A file that appears while the set is written is kept, and the set is taken back whole.
TEST(StagedFiles, AFileThatAppearsMeanwhileIsKeptAndTheSetUndone)
{
    const testing_support::TempDir dir;
    vuvmake::StagedFiles files(false);
    files.Stage((dir.path() / "a.vuv").string(), "new a");
    files.Stage((dir.path() / "b.vuv").string(), "new b");
    // This file appears after staging but before Commit, and the set was made with replace off.
    // Commit must therefore throw, and the expected snapshot holds only this foreign file, so
    // a.vuv is taken back too.
    dir.WriteFile("b.vuv", "someone else's");
    EXPECT_THROW(files.Commit(), vuvmake::OutputError);
    EXPECT_EQ(vuvmake_test::Snapshot(dir.path()), (Files{{"b.vuv", "someone else's"}}));
}

TEST(StagedFiles, ReplacesWhenAskedAndCleansUp)
{
    const testing_support::TempDir dir;
    dir.WriteFile("a.vuv", "old");
    {
        vuvmake::StagedFiles files(true);
        files.Stage((dir.path() / "a.vuv").string(), "new");
        // Staging alone leaves the existing file untouched; only Commit puts the new bytes in
        // place.
        EXPECT_EQ(vuvmake_test::ReadBytes(dir.path() / "a.vuv"), "old");
        files.Commit();
    }
    EXPECT_EQ(vuvmake_test::Snapshot(dir.path()), (Files{{"a.vuv", "new"}}));
    const auto perms = std::filesystem::status(dir.path() / "a.vuv").permissions();
    // The committed file must stay readable by its owner, not keep whatever mode the staging step
    // used.
    EXPECT_NE(perms & std::filesystem::perms::owner_read, std::filesystem::perms::none);
}

} // namespace
