// SPDX-License-Identifier: MIT
#include "WindowFixture.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace testing_support;

// The fixture adds only what the fault cases share: a root check for skipping, and the exact
// wording of the open error.
class FaultTest : public WindowTest {
protected:
    // Root reads everything, so these run as an unprivileged user (see run_unprivileged.sh).
    static bool runningAsRoot() { return ::geteuid() == 0; }

    // Builds the exact message the window reports: for "/tmp/d/locked.vuv" and "Permission denied"
    // it gives Cannot open file "/tmp/d/locked.vuv". Permission denied with the path quoted and
    // the reason after ". ".
    std::string cannotOpen(const std::filesystem::path& path, const std::string& reason) const
    {
        return "Cannot open file \"" + path.string() + "\". " + reason;
    }
};

TEST_F(FaultTest, AFileWithoutReadPermissionShowsTheSystemsReason)
{
    if (runningAsRoot()) {
        GTEST_SKIP() << "root bypasses permissions; CTest runs this as an unprivileged user";
    }
    const auto locked = writeDeck("locked.vuv", "Locked", {{"a", "b"}});
    // With every permission bit cleared, opening fails and the system's reason is expected in the
    // message.
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    start();
    openChooser();
    clickFile("locked.vuv");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.front().toStdString(), cannotOpen(locked, "Permission denied"));
    // Even on failure the chooser closes and Label1 shows the path. Button3 keeps its first
    // caption because no list was ever loaded.
    EXPECT_FALSE(chooserShown());
    EXPECT_EQ(label1(), QString::fromStdString(locked.string()));
    EXPECT_EQ(form->Button3->text(), "Открыть файл карточек");
}

TEST_F(FaultTest, AFolderWithoutReadPermissionCannotBeEntered)
{
    if (runningAsRoot()) {
        GTEST_SKIP() << "root bypasses permissions; CTest runs this as an unprivileged user";
    }
    const auto locked = dir.MakeDir("locked");
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    start();
    openChooser();
    const QStringList folders = entries(form->DirectoryListBox1);
    doubleClickFolder("locked");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.front(), "File access denied");
    // The refused folder leaves the folder list exactly as it was listed before the double-click.
    EXPECT_EQ(entries(form->DirectoryListBox1), folders);
    EXPECT_TRUE(chooserShown());
}

TEST_F(FaultTest, AFifoOrADeviceNamedLikeADeckIsRefusedAtOnce)
{
    // A FIFO opened for reading waits for a writer, and the symlink leads to a device that never
    // ends. Both must be refused with "Not a regular file" instead of being read.
    ASSERT_EQ(::mkfifo((dir.path() / "pipe.vuv").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", dir.path() / "zero.vuv");
    start();
    for (const char* name : {"pipe.vuv", "zero.vuv"}) {
        SCOPED_TRACE(name);
        // Cleared for each name, so the size check counts only the error from this name.
        errors.clear();
        openChooser();
        clickFile(name);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors.front().toStdString(),
                  cannotOpen(dir.path() / name, "Not a regular file"));
    }
    // The window still answers.
    click(form->Button1);
    // The answer still shows after both refusals, so no read was left hanging.
    EXPECT_TRUE(answerShown());
}

} // namespace
