// SPDX-License-Identifier: MIT
// Names as the chooser and the open button show them: format characters made visible, and a
// start folder whose own name is not UTF-8.

#include "WindowFixture.h"

#include <unistd.h>

namespace {

using namespace testing_support;

class ChooserNamesTest : public WindowTest {};

TEST_F(ChooserNamesTest, FormatCharactersInNamesAreShownNotApplied)
{
    // A right-to-left override would show "rtl\u202Ecod.vuv" as "rtlvuv.doc"; isolates and
    // marks would reorder a folder's name, and an override in the list's name its brackets.
    writeDeck("rtl\u202Ecod.vuv", "a\u202Eb", {{"cat", "кошка"}});
    dir.MakeDir("dir\u2066x\u2069\u200E");
    start();
    openChooser();
    EXPECT_EQ(entries(form->FileListBox1), QStringList{QString::fromUtf8("rtl\uFFFDcod.vuv")});
    EXPECT_EQ(entries(form->DirectoryListBox1).last(), QString::fromUtf8("dir\uFFFDx\uFFFD\uFFFD"));

    clickFile(QString::fromUtf8("rtl\uFFFDcod.vuv"));
    ASSERT_TRUE(errors.empty());
    EXPECT_EQ(form->Button3->text(), QString::fromUtf8("<a\uFFFDb>"));
    EXPECT_EQ(label1(), "кошка");
}

TEST_F(ChooserNamesTest, AStartFolderNamedInBytesThatAreNotUtf8ListsItsFiles)
{
    const std::filesystem::path start = dir.MakeDir("\xFF\xFEstart");
    dir.WriteFile(start / "deck.vuv", CardFile("Байты", {{"b", "байт"}}));
    dir.MakeDir(start / "inner");
    form = std::make_unique<window::TForm1>(start.string());
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    openChooser();
    EXPECT_EQ(entries(form->FileListBox1), QStringList{"deck.vuv"});
    EXPECT_EQ(entries(form->DirectoryListBox1).last(), "inner");
    EXPECT_EQ(form->DirectoryListBox1->NativeDirectory(), start.string());

    clickFile("deck.vuv");
    ASSERT_TRUE(errors.empty());
    EXPECT_EQ(form->Button3->text(), "<Байты>");
    EXPECT_EQ(label1(), "байт");
}

} // namespace
