// SPDX-License-Identifier: MIT
#include "WindowFixture.h"
#include "accessibility/Announcer.h"
#include "window/FormDisplay.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>

#include <cmath>

namespace {

using namespace testing_support;

const std::vector<Card> kCards = {{"cat", "кошка"}, {"dog", "собака"}, {"house", "дом"}};

// Counts how often a widget appears: the announcer appears anew for each announcement.
class ShowCounter : public QObject {
public:
    explicit ShowCounter(QWidget* widget) { widget->installEventFilter(this); }
    int shows = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        shows += event->type() == QEvent::Show ? 1 : 0;
        return false;
    }
};

// WCAG contrast ratio of two opaque colours.
double contrast(QColor a, QColor b)
{
    const auto luminance = [](QColor c) {
        const auto channel = [](double v) {
            v /= 255;
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The ring, kFocusRingInset pixels in from the edge of outer, kFocusRingWidth wide: every one
// of its pixels in the middle of each side has the colour, and the pixels just inside and
// just outside it contrast with it at least 3:1. A list entry's ring meets the list's at the
// left and right, so only its top and bottom can be told from what is around.
void expectRing(const QImage& image, QRect outer, QColor color, bool topAndBottomOnly = false)
{
    const int in = 2, width = 2;
    const QRect ring = outer.adjusted(in, in, -in, -in);
    struct Side {
        const char* name;
        QPoint first, inward; // the outermost ring pixel at the side's middle, one step in
    };
    const Side sides[] = {
        {"top", {ring.center().x(), ring.top()}, {0, 1}},
        {"bottom", {ring.center().x(), ring.bottom()}, {0, -1}},
        {"left", {ring.left(), ring.center().y()}, {1, 0}},
        {"right", {ring.right(), ring.center().y()}, {-1, 0}},
    };
    for (const Side& side : sides) {
        if (topAndBottomOnly && side.inward.y() == 0) {
            continue;
        }
        SCOPED_TRACE(side.name);
        for (int k = 0; k < width; ++k) {
            EXPECT_EQ(image.pixelColor(side.first + side.inward * k), color) << "ring pixel " << k;
        }
        const QColor outside = image.pixelColor(side.first - side.inward);
        const QColor inside = image.pixelColor(side.first + side.inward * width);
        EXPECT_GE(contrast(color, outside), 3.0) << outside.name().toStdString();
        EXPECT_GE(contrast(color, inside), 3.0) << inside.name().toStdString();
    }
}

class AccessibilityTest : public WindowTest {
protected:
    platform::Announcer* announcer() const
    {
        return form->findChild<platform::Announcer*>(QStringLiteral("Announcer"));
    }
    QString announced() const { return announcer()->accessibleName(); }

    void focus(QWidget* widget)
    {
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        widget->setFocus();
        ASSERT_TRUE(widget->hasFocus());
    }
};

TEST_F(AccessibilityTest, EveryCardTheAnswerAndTheSummaryAreAnnouncedOnce)
{
    writeDeck("three.vuv", "Small", kCards);
    start();
    ASSERT_NE(announcer(), nullptr);
    ShowCounter counter(announcer());
    openChooser();
    clickFile("three.vuv");
    // The path shown while reading is overtaken by the first question in the same handler.
    QTRY_COMPARE(announced(), label1());
    EXPECT_EQ(counter.shows, 1);
    EXPECT_EQ(form->ProgressBar1->accessibleDescription(), "Карточка 1 из 3");

    click(form->Button1);
    QTRY_COMPARE(announced(), label2());
    EXPECT_EQ(counter.shows, 2);
    click(form->Button1); // already shown: nothing new to say
    QApplication::processEvents();
    EXPECT_EQ(counter.shows, 2);

    click(form->Button2);
    QTRY_COMPARE(announced(), label1());
    EXPECT_EQ(counter.shows, 3);
    EXPECT_EQ(form->ProgressBar1->accessibleDescription(), "Карточка 2 из 3");
    click(form->Button2);
    QTRY_COMPARE(counter.shows, 4);
    EXPECT_EQ(announced(), label1());
    EXPECT_EQ(form->ProgressBar1->accessibleDescription(), "Карточка 3 из 3");

    click(form->Button2);
    QTRY_COMPARE(counter.shows, 5);
    // One announcement, its lines broken by line feeds where the labels have CR.
    EXPECT_EQ(announced(), "Всего слов = 3\n Усвоено слов = 2\n Не усвоено = 1\n"
                           "Материал усвоен на 67 %\nОценка:  Удовлетворительно!");
}

TEST_F(AccessibilityTest, TheSameQuestionTwiceIsAnnouncedTwice)
{
    writeDeck("same.vuv", "Same", {{"a", "то же"}, {"b", "то же"}});
    start();
    ShowCounter counter(announcer());
    openChooser();
    clickFile("same.vuv");
    QTRY_COMPARE(counter.shows, 1);
    click(form->Button2);
    QTRY_COMPARE(counter.shows, 2);
    EXPECT_EQ(announced(), "то же");
}

TEST_F(AccessibilityTest, TheControlsHaveTheirRolesAndTheLabelsTheirShownText)
{
    start();
    const auto role = [](QObject* object) {
        return QAccessible::queryAccessibleInterface(object)->role();
    };
    EXPECT_EQ(role(form.get()), QAccessible::Window);
    EXPECT_EQ(role(form->Image1), QAccessible::Graphic);
    EXPECT_EQ(role(form->Label1), QAccessible::StaticText);
    EXPECT_EQ(role(announcer()), QAccessible::Notification);

    form->Label1->SetCaption("Tom && &Jerry\r\nнa");
    QAccessibleInterface* label = QAccessible::queryAccessibleInterface(form->Label1);
    QAccessibleTextInterface* text = label->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(0, text->characterCount()), "Tom & Jerry\r\nнa");
    EXPECT_EQ(label->text(QAccessible::Name), "Tom & Jerry\r\nнa");
    EXPECT_EQ(text->text(4, 5), "&");
}

TEST(CardProgressText, CountsCardsNotBarSteps)
{
    struct Case {
        const char* name;
        int position, max;
        QString text;
    };
    const Case cases[] = {
        {"before any deck", 0, 100, ""},
        {"first of three", 2, 5, "Карточка 1 из 3"},
        {"second of three", 4, 5, "Карточка 2 из 3"},
        {"last of three, held at the maximum", 5, 5, "Карточка 3 из 3"},
        {"first after a one-card deck, held at 1", 1, 5, "Карточка 1 из 3"},
        {"then 3", 3, 5, "Карточка 2 из 3"},
        {"a one-card deck", 1, 1, "Карточка 1 из 1"},
        {"twenty cards", 39, 39, "Карточка 20 из 20"},
        {"a lone side", 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(window::CardProgressText(c.position, c.max), c.text);
    }
}

TEST_F(AccessibilityTest, AFocusedButtonHasARingAndOnlyIt)
{
    start();
    focus(form->Button1);
    const QImage focused = form->Button1->grab().toImage();
    expectRing(focused, focused.rect(), form->Button1->palette().color(QPalette::ButtonText));
    // Inside the ring the face is the system's; an unfocused button has no ring.
    const QColor face = form->Button1->palette().color(QPalette::Button);
    EXPECT_LT(contrast(focused.pixelColor(focused.width() / 2, 5), face), 1.5);
    const QImage plain = form->Button2->grab().toImage();
    EXPECT_NE(plain.pixelColor(plain.width() / 2, 2),
              form->Button2->palette().color(QPalette::ButtonText));
    EXPECT_LT(contrast(plain.pixelColor(plain.width() / 2, 3), face), 1.5);
}

TEST_F(AccessibilityTest, AFocusedListHasARingAndItsCurrentEntryOneOfItsOwn)
{
    writeDeck("a.vuv", "A", kCards);
    writeDeck("b.vuv", "B", kCards);
    start();
    openChooser();
    for (platform::TListBox* list :
         std::initializer_list<platform::TListBox*>{form->DirectoryListBox1, form->FileListBox1}) {
        SCOPED_TRACE(list->objectName().toStdString());
        list->setCurrentRow(1); // below another entry, so the ring has the list around it
        focus(list);
        const QImage image = list->grab().toImage();
        const QColor text = list->palette().color(QPalette::Text);
        expectRing(image, list->contentsRect(), text);

        QListWidgetItem* current = list->currentItem();
        ASSERT_NE(current, nullptr);
        const QRect entry =
            list->visualItemRect(current).translated(list->viewport()->geometry().topLeft());
        // The entry's ring lies on its own edge.
        expectRing(image, entry.adjusted(-2, -2, 2, 2), text, true);
    }
    focus(form->Button1);
    const QImage unfocused = form->FileListBox1->grab().toImage();
    const int ringRow = form->FileListBox1->contentsRect().top() + 2;
    EXPECT_EQ(unfocused.pixelColor(unfocused.width() / 2, ringRow),
              form->FileListBox1->palette().color(QPalette::Base));
}

} // namespace
