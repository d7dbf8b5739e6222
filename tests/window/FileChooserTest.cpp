// SPDX-License-Identifier: MIT
#include "WindowFixture.h"

#include <QApplication>

#include <functional>

namespace {

using namespace testing_support;

class FileChooserTest : public WindowTest {
protected:
    // Each chooser test starts from this folder: lower-case decks, one deck in sub, an upper-case
    // LOUD.VUV, a text file, and a hidden deck and a hidden folder. The listing tests expect only
    // alpha, beta and LOUD.VUV among the files, and only sub and zeta among the folders.
    FileChooserTest()
    {
        writeDeck("alpha.vuv", "Alpha", {{"a", "альфа"}});
        writeDeck("beta.vuv", "Beta", {{"b", "бета"}});
        writeDeck("sub/inner.vuv", "Inner", {{"i", "внутри"}});
        dir.WriteFile("LOUD.VUV", CardFile("Loud", {{"l", "громко"}}));
        dir.WriteFile("notes.txt", "not a deck");
        dir.WriteFile(".hidden.vuv", CardFile("Hidden", {{"h", "скрыто"}}));
        dir.MakeDir(".secret");
        dir.MakeDir("zeta");
    }

    QString root() const { return QString::fromStdString(dir.path().string()); }
    // Button3 shows the loaded list's name in angle brackets, or "Открыть файл карточек" while
    // none is loaded.
    QString loadedList() const { return form->Button3->text(); }
};

TEST_F(FileChooserTest, ListsThePathTheSubfoldersAndTheCardFiles)
{
    start();
    openChooser();
    // The folder list holds "/", then each part of the path, then the subfolders. For a root of
    // /tmp/abc that is "/", "tmp", "abc", "sub", "zeta".
    QStringList expected = {"/"};
    expected += root().split('/', Qt::SkipEmptyParts);
    expected += QStringList{"sub", "zeta"};
    EXPECT_EQ(entries(form->DirectoryListBox1), expected);
    EXPECT_EQ(form->DirectoryListBox1->currentItem()->text(), root().section('/', -1));
    EXPECT_EQ(form->DirectoryListBox1->Directory(), root());
    // The files are ordered regardless of case, so LOUD.VUV comes after beta.vuv even though upper
    // case sorts first by code point.
    EXPECT_EQ(entries(form->FileListBox1), (QStringList{"alpha.vuv", "beta.vuv", "LOUD.VUV"}));
    // No file is chosen just because the list is filled, so FileName starts empty.
    EXPECT_EQ(form->FileListBox1->FileName(), QString());
}

TEST_F(FileChooserTest, OpeningAFolderRefreshesTheFileList)
{
    start();
    openChooser();
    doubleClickFolder("sub");
    EXPECT_EQ(form->DirectoryListBox1->Directory(), root() + "/sub");
    EXPECT_EQ(entries(form->FileListBox1), QStringList{"inner.vuv"});
    EXPECT_EQ(entries(form->DirectoryListBox1).last(), "sub");
    EXPECT_TRUE(chooserShown());

    // Enter opens the selected entry: here the parent folder.
    form->DirectoryListBox1->setCurrentRow(form->DirectoryListBox1->count() - 2);
    key(form->DirectoryListBox1, Qt::Key_Return);
    EXPECT_EQ(form->DirectoryListBox1->Directory(), root());
    EXPECT_EQ(entries(form->FileListBox1).size(), 3);
    clickFile("beta.vuv");
    EXPECT_EQ(loadedList(), "<Beta>");
}

TEST_F(FileChooserTest, NeitherListReadsItsFolderAgainUntilAnotherIsOpened)
{
    start();
    // gamma.vuv is written after the lists were read at start, so it must not appear until another
    // folder has been opened.
    writeDeck("gamma.vuv", "Gamma", {{"g", "гамма"}});
    openChooser();
    doubleClickFolder(root().section('/', -1)); // the current folder: nothing happens
    EXPECT_EQ(entries(form->FileListBox1).size(), 3);
    doubleClickFolder("sub");
    form->DirectoryListBox1->setCurrentRow(form->DirectoryListBox1->count() - 2);
    key(form->DirectoryListBox1, Qt::Key_Return);
    // Leaving for sub and coming back re-reads the root, and only now does gamma.vuv show.
    EXPECT_TRUE(entries(form->FileListBox1).contains("gamma.vuv"));
}

TEST_F(FileChooserTest, AFileInCapitalsOnlyClosesTheChooser)
{
    start();
    openChooser();
    // The upper-case file is listed and closes the chooser, but nothing loads: the welcome text
    // and the first caption stay.
    clickFile("LOUD.VUV");
    EXPECT_FALSE(chooserShown());
    EXPECT_EQ(label1(), "Kalvoro - программа для запоминания слов иностранного языка.");
    EXPECT_EQ(loadedList(), "Открыть файл карточек");
}

TEST_F(FileChooserTest, AFolderNamedVuvLetsAnyListedFileLoad)
{
    // Unlike LOUD.VUV at the root, an upper-case file inside a folder named decks.vuv does load.
    dir.WriteFile("decks.vuv/UPPER.VUV", CardFile("Upper", {{"u", "верх"}}));
    start();
    openChooser();
    doubleClickFolder("decks.vuv");
    clickFile("UPPER.VUV");
    EXPECT_EQ(loadedList(), "<Upper>");
    EXPECT_EQ(label1(), "верх");
}

TEST_F(FileChooserTest, ArrowKeysChooseAtTheFirstPress)
{
    start();
    openChooser();
    // With no file chosen, the first Down already picks alpha and closes the chooser. Later
    // presses move from the last choice: Down goes to beta, then Up goes back to alpha.
    key(form->FileListBox1, Qt::Key_Down);
    EXPECT_EQ(loadedList(), "<Alpha>");
    EXPECT_FALSE(chooserShown());
    openChooser();
    key(form->FileListBox1, Qt::Key_Down);
    EXPECT_EQ(loadedList(), "<Beta>");
    openChooser();
    key(form->FileListBox1, Qt::Key_Up);
    EXPECT_EQ(loadedList(), "<Alpha>");
}

TEST_F(FileChooserTest, TypingChoosesByPrefixAndBackspaceTakesAKeyBack)
{
    writeDeck("bingo.vuv", "Bingo", {{"b", "бинго"}});
    start();
    // One hour in milliseconds, so no pause between test keys can end the prefix.
    form->FileListBox1->SetTypingInterval(3'600'000); // however loaded the machine
    openChooser();
    // "b" alone would pick beta.vuv, which comes first; "bi" narrows the prefix to bingo.vuv.
    QTest::keyClicks(form->FileListBox1, "bi"); // keys close together build one prefix
    EXPECT_EQ(loadedList(), "<Bingo>");
    EXPECT_FALSE(chooserShown());

    openChooser();
    // Backspace leaves the prefix "b", and beta.vuv is the first of beta and bingo in the list
    // order.
    QTest::keyClick(form->FileListBox1, Qt::Key_Backspace); // "b": the first match again
    EXPECT_EQ(loadedList(), "<Beta>");
    openChooser();
    QTest::keyClick(form->FileListBox1, Qt::Key_Backspace); // no keys left: the first entry
    EXPECT_EQ(loadedList(), "<Alpha>");

    // Typing the entry that is already selected still chooses it: the deck starts over.
    click(form->Button2);
    EXPECT_TRUE(label1().startsWith("Всего слов = 1"));
    openChooser();
    QTest::keyClicks(form->FileListBox1, "A");
    EXPECT_EQ(label1(), "альфа");

    // After a pause the prefix starts afresh.
    form->FileListBox1->SetTypingInterval(10);
    QTest::qWait(20);
    openChooser();
    QTest::keyClicks(form->FileListBox1, "l");
    EXPECT_FALSE(chooserShown());
    EXPECT_EQ(loadedList(), "<Alpha>") << "LOUD.VUV only closes the chooser";
    EXPECT_EQ(form->FileListBox1->FileName(), root() + "/LOUD.VUV");
}

TEST_F(FileChooserTest, TypingInTheFolderListMovesTheSelectionOnly)
{
    start();
    openChooser();
    // In the folder list, typing only moves the selection. The folder opened stays the root, and
    // the chooser stays open.
    QTest::keyClicks(form->DirectoryListBox1, "z");
    EXPECT_EQ(form->DirectoryListBox1->currentItem()->text(), "zeta");
    EXPECT_EQ(form->DirectoryListBox1->Directory(), root());
    EXPECT_TRUE(chooserShown());
}

TEST_F(FileChooserTest, AFolderRemovedAfterListingShowsTheErrorAndChangesNothing)
{
    start();
    openChooser();
    std::filesystem::remove_all(dir.path() / "zeta");
    const QStringList before = entries(form->DirectoryListBox1);
    doubleClickFolder("zeta");
    ASSERT_EQ(errors.size(), 1u);
    // Error 2 is the system's "no such file or directory" number for the folder removed after
    // listing. Both lists and Directory stay as they were.
    EXPECT_EQ(errors.front(), "I/O error 2");
    EXPECT_EQ(entries(form->DirectoryListBox1), before);
    EXPECT_EQ(form->DirectoryListBox1->Directory(), root());
    EXPECT_EQ(entries(form->FileListBox1).size(), 3);
    EXPECT_TRUE(chooserShown());
}

TEST_F(FileChooserTest, MarkupInAFolderNameIsShownAsWritten)
{
    // '/' cannot stand in a name, so "<b>x</b>" is spread over two folders.
    const auto deck = writeDeck("<b>x</b>/deck.vuv", "Deck", {{"a", "b"}});
    // The start folder is root/<b>x</b>. The deck is removed before the click so the load fails
    // and Label1 shows the raw path, letting the test compare the markup characters as written.
    start(dir.path() / "<b>x<" / "b>");
    openChooser();
    std::filesystem::remove(deck);
    clickFile("deck.vuv");
    const QString path = root() + "/<b>x</b>/deck.vuv";
    EXPECT_EQ(label1(), path);
    EXPECT_EQ(form->Label1->accessibleName(), path);
    // The current folder "b>" has no subfolders, so the entry before it is its parent "<b>x<".
    EXPECT_EQ(form->DirectoryListBox1->item(form->DirectoryListBox1->count() - 2)->text(), "<b>x<");
}

TEST_F(FileChooserTest, NamesThatAreNotUtf8AreShownReadablyAndStillOpen)
{
    // As on old media: Windows-1251 names ("Слова", "Папка"), and bytes that make no letters.
    dir.WriteFile("old/\xD1\xEB\xEE\xE2\xE0.vuv", CardFile("Cp1251", {{"w", "слово"}}));
    // Each of the two bytes that makes no letter shows as one U+FFFD, as the expected list below
    // has it.
    dir.WriteFile("old/deck\x85\x98.vuv", CardFile("Broken", {{"b", "байты"}}));
    dir.WriteFile("old/\xCF\xE0\xEF\xEA\xE0/inner.vuv", CardFile("Folder", {{"f", "папка"}}));
    start(dir.path() / "old");
    openChooser();
    EXPECT_EQ(entries(form->FileListBox1),
              (QStringList{QString::fromUtf8("deck\uFFFD\uFFFD.vuv"), "Слова.vuv"}));
    EXPECT_EQ(entries(form->DirectoryListBox1).last(), "Папка");

    clickFile("Слова.vuv");
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(loadedList(), "<Cp1251>");
    // FileName reports the readable name, yet the load still reached the file stored under the
    // original bytes.
    EXPECT_EQ(form->FileListBox1->FileName(), root() + "/old/Слова.vuv");
    EXPECT_EQ(label1(), "слово");

    openChooser();
    clickFile(QString::fromUtf8("deck\uFFFD\uFFFD.vuv"));
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(loadedList(), "<Broken>");

    openChooser();
    doubleClickFolder("Папка");
    EXPECT_EQ(form->DirectoryListBox1->Directory(), root() + "/old/Папка");
    clickFile("inner.vuv");
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(loadedList(), "<Folder>");
}

// Below the last entry: the lists are far taller than their few entries.
QPoint blankSpot(QListWidget* list)
{
    // 5 pixels above the bottom of the viewport, in the middle of its width.
    return {list->viewport()->width() / 2, list->viewport()->height() - 5};
}

TEST_F(FileChooserTest, NoClickOrKeyLeavesTheFolderListWithoutItsSelectedEntry)
{
    start();
    openChooser();
    controls::TDirectoryListBox* folders = form->DirectoryListBox1;
    const QString current = folders->currentItem()->text();
    ASSERT_EQ(folders->selectedItems().size(), 1);

    struct Step {
        const char* name;
        std::function<void()> act;
    };
    const Step steps[] = {
        {"a click on blank space",
         [&] {
             QTest::mouseClick(folders->viewport(), Qt::LeftButton, {}, blankSpot(folders));
         }},
        {"a double-click on blank space",
         [&] {
             QTest::mouseDClick(folders->viewport(), Qt::LeftButton, {}, blankSpot(folders));
         }},
        {"Ctrl with a click on the selected entry",
         [&] {
             QTest::mouseClick(folders->viewport(), Qt::LeftButton, Qt::ControlModifier,
                               folders->visualItemRect(folders->currentItem()).center());
         }},
        {"Ctrl+Space",
         [&] {
             QTest::keyClick(folders, Qt::Key_Space, Qt::ControlModifier);
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        // After every step exactly one entry is still selected, and it is the folder that was
        // current before.
        ASSERT_EQ(folders->selectedItems().size(), 1);
        EXPECT_EQ(folders->selectedItems().front()->text(), current);
    }
    // Enter opens the entry drawn as selected, which is the current folder: nothing happens.
    key(folders, Qt::Key_Return);
    EXPECT_EQ(folders->Directory(), root());

    // Ctrl with an arrow moves the selection with the current entry, and Enter opens that.
    QTest::keyClick(folders, Qt::Key_Up, Qt::ControlModifier);
    ASSERT_EQ(folders->selectedItems().size(), 1);
    EXPECT_EQ(folders->selectedItems().front(), folders->currentItem());
    key(folders, Qt::Key_Return);
    EXPECT_EQ(folders->Directory(), root().section('/', 0, -2));
}

TEST_F(FileChooserTest, AClickOnBlankSpaceInTheFileListChoosesNothing)
{
    start();
    openChooser();
    clickFile("alpha.vuv");
    openChooser();
    // With alpha already loaded, a click below the entries must keep the chooser open, and
    // FileName and Alpha unchanged.
    QTest::mouseClick(form->FileListBox1->viewport(), Qt::LeftButton, {},
                      blankSpot(form->FileListBox1));
    EXPECT_TRUE(chooserShown());
    EXPECT_EQ(form->FileListBox1->FileName(), root() + "/alpha.vuv");
    EXPECT_EQ(loadedList(), "<Alpha>");
}

} // namespace
