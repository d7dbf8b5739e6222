// SPDX-License-Identifier: MIT
#include "WindowFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QSet>

namespace {

using namespace testing_support;

// The first label's caption at start; pressing Show or Next before any deck is loaded leaves it
// unchanged.
const QString kWelcome =
    QStringLiteral("Kalvoro - программа для запоминания слов иностранного языка.");
const QString kPrompt = QStringLiteral("Пожалуйста откройте нужный Вам файл VUV карточек.");

// Question (second side) to answer (first side): the window asks the second side at start.
const std::map<QString, QString> kAsked = {
    {QStringLiteral("кошка"), QStringLiteral("cat")},
    {QStringLiteral("собака"), QStringLiteral("dog")},
    {QStringLiteral("дом"), QStringLiteral("house")},
};
// The cards as written to a deck, first side then second. These are the reverse of kAsked's pairs,
// so every question the window asks can be found in kAsked.
const std::vector<Card> kCards = {{"cat", "кошка"}, {"dog", "собака"}, {"house", "дом"}};

class MainWindowTest : public WindowTest {
protected:
    // Checks the card on show against the deck and remembers which it was.
    void expectCard(QSet<QString>& seen)
    {
        // A caption that is not a key of kAsked is not one of the deck's questions. ASSERT_NE
        // inside a helper ends only this helper, not the calling test.
        const auto card = kAsked.find(label1());
        ASSERT_NE(card, kAsked.end()) << "not a question of the deck: " << label1().toStdString();
        // The answer label already holds the card's answer while it is still hidden.
        EXPECT_EQ(label2(), card->second);
        EXPECT_FALSE(answerShown());
        // The seen set is shared across calls, so with three cards, three calls must each find a
        // different question.
        EXPECT_FALSE(seen.contains(label1())) << "asked twice: " << label1().toStdString();
        seen.insert(label1());
    }

    // Three cards with Show pressed on one gives 2 learnt and 1 not. Then 2/3 is 66.7 %, which is
    // shown as 67. The bar ends at 5, the Max a three-card deck sets, and Button3 loses the deck's
    // name.
    void expectSummaryOfThreeWithOneRevealed()
    {
        EXPECT_EQ(label1(), "Всего слов = 3\r Усвоено слов = 2\r Не усвоено = 1");
        EXPECT_EQ(label2(), "Материал усвоен на 67 %\rОценка:  Удовлетворительно!");
        EXPECT_TRUE(answerShown());
        EXPECT_EQ(form->Button3->text(), "Открыть файл");
        EXPECT_EQ(form->ProgressBar1->Position(), 5);
    }
};

// The state before any deck: the lists are hidden, the bar reads 0 of 100, and focus goes to
// Button3, which the keyboard test relies on.
TEST_F(MainWindowTest, StartsWithTheWelcomeAndThePrompt)
{
    start();
    EXPECT_EQ(form->windowTitle(), "Kalvoro V" KALVORO_VERSION);
    EXPECT_EQ(form->size(), QSize(441, 611));
    EXPECT_EQ(label1(), kWelcome);
    EXPECT_EQ(label2(), kPrompt);
    EXPECT_TRUE(answerShown());
    EXPECT_FALSE(form->DirectoryListBox1->isVisible());
    EXPECT_FALSE(form->FileListBox1->isVisible());
    EXPECT_EQ(form->ProgressBar1->Position(), 0);
    EXPECT_EQ(form->ProgressBar1->Max(), 100);
    EXPECT_EQ(form->Button3->text(), "Открыть файл карточек");
    EXPECT_EQ(form->Button4->text(), "<");
    // focusWidget is only meaningful once the window is active, so the test waits for activation
    // first.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_EQ(QApplication::focusWidget(), form->Button3);
}

TEST_F(MainWindowTest, LaysOutEveryControlAsDesigned)
{
    start();
    struct Placement {
        QWidget* control;
        QWidget* parent;
        // Geometry is relative to the parent widget, not to the form.
        QRect geometry;
    };
    const std::vector<Placement> placements = {
        {form->Panel1, form.get(), {8, 7, 425, 52}},
        {form->Image1, form->Panel1, {2, 2, 49, 49}},
        {form->Button3, form->Panel1, {56, 8, 321, 33}},
        {form->Button4, form->Panel1, {384, 8, 33, 33}},
        {form->Panel2, form.get(), {8, 64, 425, 233}},
        {form->Label1, form->Panel2, {1, 1, 423, 232}},
        {form->DirectoryListBox1, form->Panel2, {16, 16, 393, 201}},
        {form->Panel3, form.get(), {8, 320, 425, 225}},
        {form->Label2, form->Panel3, {0, 0, 425, 233}},
        {form->FileListBox1, form->Panel3, {16, 16, 393, 193}},
        {form->Panel4, form.get(), {8, 552, 425, 57}},
        {form->Button1, form->Panel4, {16, 7, 177, 41}},
        {form->Button2, form->Panel4, {224, 8, 177, 41}},
        {form->ProgressBar1, form.get(), {8, 304, 425, 10}},
    };
    // Growing the window before the checks shows that no layout moves or stretches the controls.
    form->resize(700, 800); // controls keep their places when the window grows
    for (const Placement& p : placements) {
        SCOPED_TRACE(p.control->objectName().toStdString());
        EXPECT_EQ(p.control->parentWidget(), p.parent);
        EXPECT_EQ(p.control->geometry(), p.geometry);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(p.control);
        ASSERT_NE(accessible, nullptr);
        // Every listed control must expose a non-empty accessible name.
        EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty()) << "no accessible name";
    }
    EXPECT_EQ(form->Button1->text(), "ПОКАЗАТЬ");
    EXPECT_EQ(form->Button2->text(), "ДАЛЬШЕ");
    EXPECT_EQ(form->Label1->font().pixelSize(), 32);
    EXPECT_TRUE(form->Label1->font().bold());
    EXPECT_LE(QFontMetrics(form->Button3->font()).height(), 20);
    EXPECT_EQ(form->Button1->font().pixelSize(), 24);
    EXPECT_EQ(form->Button4->font().pixelSize(), 16);
}

TEST_F(MainWindowTest, ShowAndNextDoNothingBeforeALoad)
{
    start();
    click(form->Button1);
    click(form->Button2);
    EXPECT_EQ(label1(), kWelcome);
    EXPECT_EQ(label2(), kPrompt);
    EXPECT_TRUE(answerShown());
    // fail_count stays 0, so pressing Show with no card loaded is not counted as a miss.
    EXPECT_EQ(form->State().fail_count, 0);
    EXPECT_TRUE(errors.empty());
}

TEST_F(MainWindowTest, ARunByMouseEndsWithTheGrade)
{
    writeDeck("three.vuv", "Small", kCards);
    start();
    openChooser();
    EXPECT_TRUE(chooserShown());
    clickFile("three.vuv");

    EXPECT_FALSE(chooserShown());
    // The loaded deck's name replaces Button3's caption, wrapped in angle brackets.
    EXPECT_EQ(form->Button3->text(), "<Small>");
    QSet<QString> seen;
    expectCard(seen);
    // Loading three cards sets Max to 5 and Position to 2.
    EXPECT_EQ(form->ProgressBar1->Position(), 2);
    EXPECT_EQ(form->ProgressBar1->Max(), 5);

    click(form->Button1);
    EXPECT_TRUE(answerShown());
    // Pressing Show a second time on the same card still counts it once: the summary reports one
    // word not learnt.
    click(form->Button1);
    click(form->Button2);
    expectCard(seen);
    click(form->Button2);
    expectCard(seen);
    click(form->Button2);
    expectSummaryOfThreeWithOneRevealed();
    EXPECT_TRUE(errors.empty());
}

TEST_F(MainWindowTest, ARunByKeyboardAlone)
{
    writeDeck("three.vuv", "Small", kCards);
    start();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));

    // Space on Button3 opens the chooser. The tab order then runs Button4, the folder list, then
    // the file list.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space); // Button3 has the focus
    ASSERT_TRUE(chooserShown());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form->Button4);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form->DirectoryListBox1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form->FileListBox1);
    // Down selects the list's first file and loads it at once; three.vuv is the only file in the
    // folder.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down); // chooses the first file

    ASSERT_FALSE(chooserShown());
    QSet<QString> seen;
    expectCard(seen);
    // The focus left the hidden list for the next control in the order.
    EXPECT_EQ(QApplication::focusWidget(), form->Button1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(answerShown());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form->Button2);
    // On Button2, Space, keypad Enter and then Space again each move to the next card. The last
    // press shows the summary.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    expectCard(seen);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    expectCard(seen);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    expectSummaryOfThreeWithOneRevealed();
}

TEST_F(MainWindowTest, TheDirectionButtonAppliesFromTheNextCard)
{
    writeDeck("three.vuv", "Small", kCards);
    start();
    openChooser();
    clickFile("three.vuv");
    const QString asked = label1();
    // Button4 switches from "<" to ">", but the card already on show keeps its question.
    click(form->Button4);
    EXPECT_EQ(form->Button4->text(), ">");
    EXPECT_EQ(label1(), asked);
    click(form->Button2);
    // Now the first side is asked: an English word with its Russian answer.
    bool found = false;
    // kAsked maps Russian to English. After the switch, label1 should hold the English side and
    // label2 the Russian.
    for (const auto& [russian, english] : kAsked) {
        found = found || (label1() == english && label2() == russian);
    }
    EXPECT_TRUE(found) << label1().toStdString() << " / " << label2().toStdString();
}

TEST_F(MainWindowTest, AFileWithoutCardsSaysSo)
{
    // The file has a declaration and a named cardlist but no card element.
    dir.WriteFile("empty.vuv", kUtf8Mark + kDeclaration + "<cardlist name=\"Nothing\"></cardlist>");
    start();
    openChooser();
    clickFile("empty.vuv");
    // The deck's name still reaches Button3, the bar stays at 0, and pressing Next or Show leaves
    // the message in place.
    EXPECT_EQ(label1(), "В файле нет карточек.\nНет тегов <card sides=\"2\">.");
    EXPECT_EQ(label2(), kPrompt);
    EXPECT_TRUE(answerShown());
    EXPECT_EQ(form->ProgressBar1->Position(), 0);
    EXPECT_EQ(form->Button3->text(), "<Nothing>");
    click(form->Button2);
    click(form->Button1);
    EXPECT_TRUE(label1().startsWith("В файле нет карточек."));
    EXPECT_TRUE(errors.empty());
}

TEST_F(MainWindowTest, AFileRemovedAfterListingShowsTheErrorAndTheDeckGoesOn)
{
    writeDeck("three.vuv", "Small", kCards);
    const auto doomed = writeDeck("doomed.vuv", "Gone", {{"a", "b"}});
    start();
    openChooser();
    clickFile("three.vuv");
    QSet<QString> seen;
    expectCard(seen);

    openChooser();
    // The file is deleted after the chooser has listed it, so its entry can still be clicked, but
    // reading it fails.
    std::filesystem::remove(doomed);
    clickFile("doomed.vuv");

    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.front(), "The specified file was not found");
    // The error box's title is the running program's file name.
    EXPECT_EQ(errorTitles.front(), QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    EXPECT_FALSE(chooserShown());
    EXPECT_EQ(label1(), QString::fromStdString(doomed.string()));
    // The previous deck stays loaded: Button3 keeps its name, and Next asks one of its cards not
    // asked yet.
    EXPECT_EQ(form->Button3->text(), "<Small>");
    click(form->Button2);
    expectCard(seen);
}

} // namespace
