// SPDX-License-Identifier: MIT
#include "WindowFixture.h"
#include "accessibility/Announcer.h"
#include "tests/support/EventualValue.h"
#include "window/FormDisplay.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>

#include <cmath>
#include <tuple>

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
    accessibility::Announcer* announcer() const
    {
        return form->findChild<accessibility::Announcer*>(QStringLiteral("Announcer"));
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
    ASSERT_TRUE(Becomes([&] { return announced(); }, label1()));
    EXPECT_EQ(counter.shows, 1);
    EXPECT_EQ(form->ProgressBar1->accessibleDescription(), "Карточка 1 из 3");

    click(form->Button1);
    ASSERT_TRUE(Becomes([&] { return announced(); }, label2()));
    EXPECT_EQ(counter.shows, 2);
    click(form->Button1); // already shown: nothing new to say
    QApplication::processEvents();
    EXPECT_EQ(counter.shows, 2);

    click(form->Button2);
    ASSERT_TRUE(Becomes([&] { return announced(); }, label1()));
    EXPECT_EQ(counter.shows, 3);
    EXPECT_EQ(form->ProgressBar1->accessibleDescription(), "Карточка 2 из 3");
    click(form->Button2);
    ASSERT_TRUE(Becomes([&] { return counter.shows; }, 4));
    EXPECT_EQ(announced(), label1());
    EXPECT_EQ(form->ProgressBar1->accessibleDescription(), "Карточка 3 из 3");

    click(form->Button2);
    ASSERT_TRUE(Becomes([&] { return counter.shows; }, 5));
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
    ASSERT_TRUE(Becomes([&] { return counter.shows; }, 1));
    click(form->Button2);
    ASSERT_TRUE(Becomes([&] { return counter.shows; }, 2));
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

TEST_F(AccessibilityTest, TheHiddenAnswerCannotBeReadUntilItIsShown)
{
    writeDeck("three.vuv", "Small", kCards);
    start();
    openChooser();
    clickFile("three.vuv");
    // The question is spoken before a person can press ПОКАЗАТЬ; the answer is then said alone.
    ASSERT_TRUE(Becomes([&] { return announced(); }, label1()));
    ASSERT_FALSE(answerShown());
    QAccessibleInterface* answer = QAccessible::queryAccessibleInterface(form->Label2);
    ASSERT_NE(answer, nullptr);
    QAccessibleTextInterface* text = answer->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(answer->text(QAccessible::Name), "");
    EXPECT_EQ(text->characterCount(), 0);
    EXPECT_EQ(text->text(0, -1), "");
    EXPECT_EQ(form->Label2->accessibleName(), "");

    click(form->Button1);
    EXPECT_EQ(answer->text(QAccessible::Name), label2());
    EXPECT_EQ(text->text(0, text->characterCount()), label2());
    EXPECT_EQ(form->Label2->accessibleName(), label2());
    ASSERT_TRUE(Becomes([&] { return announced(); }, label2()));

    click(form->Button2); // the next card hides the answer again before it changes
    ASSERT_FALSE(answerShown());
    EXPECT_EQ(answer->text(QAccessible::Name), "");
    EXPECT_EQ(text->characterCount(), 0);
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
    for (controls::TListBox* list :
         std::initializer_list<controls::TListBox*>{form->DirectoryListBox1, form->FileListBox1}) {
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

// The buttons and lists take the system's colours, whatever scheme the system has; the form
// and its panels keep theirs, and every focus ring stays clear of what lies on either side.
struct Scheme {
    const char* name;
    QColor button, buttonText, base, text, highlight, highlightedText;
};

class SystemColoursTest : public AccessibilityTest, public ::testing::WithParamInterface<Scheme> {
protected:
    SystemColoursTest() : saved_(QApplication::palette())
    {
        const Scheme& s = GetParam();
        QPalette system = saved_;
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            system.setColor(group, QPalette::Button, s.button);
            system.setColor(group, QPalette::ButtonText, s.buttonText);
            system.setColor(group, QPalette::Base, s.base);
            system.setColor(group, QPalette::Text, s.text);
            system.setColor(group, QPalette::Highlight, s.highlight);
            system.setColor(group, QPalette::HighlightedText, s.highlightedText);
            // What the program must not take: the form's own colours stay as designed.
            system.setColor(group, QPalette::Window, s.base);
            system.setColor(group, QPalette::WindowText, s.text);
        }
        QApplication::setPalette(controls::TApplication::DesignPalette(
            QApplication::style()->standardPalette(), system));
    }
    ~SystemColoursTest() override { QApplication::setPalette(saved_); }

private:
    QPalette saved_;
};

TEST_P(SystemColoursTest, ReachTheButtonsAndListsAndKeepTheRingsClear)
{
    const Scheme& s = GetParam();
    writeDeck("a.vuv", "A", kCards);
    writeDeck("b.vuv", "B", kCards);
    start();

    const QImage window = form->grab().toImage();
    EXPECT_EQ(window.pixelColor(4, 300), QColor(148, 63, 0)) << "the form's strips";
    EXPECT_EQ(window.pixelColor(14, 70), QColor(122, 49, 0)) << "inside a panel";

    focus(form->Button1);
    EXPECT_EQ(form->Button1->palette().color(QPalette::ButtonText), s.buttonText);
    const QImage button = form->Button1->grab().toImage();
    EXPECT_LT(contrast(button.pixelColor(button.width() / 2, 5), s.button), 1.5) << "the face";
    expectRing(button, button.rect(), s.buttonText);

    openChooser();
    for (controls::TListBox* list :
         std::initializer_list<controls::TListBox*>{form->DirectoryListBox1, form->FileListBox1}) {
        SCOPED_TRACE(list->objectName().toStdString());
        list->setCurrentRow(1);
        focus(list);
        const QImage image = list->grab().toImage();
        EXPECT_EQ(image.pixelColor(list->width() / 2, list->height() - 8), s.base);
        expectRing(image, list->contentsRect(), s.text);
        const QRect entry = list->visualItemRect(list->currentItem())
                                .translated(list->viewport()->geometry().topLeft());
        EXPECT_EQ(image.pixelColor(entry.right() - 8, entry.center().y()), s.highlight);
        // The entry's ring at the middle of its top and bottom: its outer pixel stands out from
        // the rows around, its inner one from the highlight inside.
        const int x = entry.center().x();
        for (const auto& [ringOuter, ringInner, step] :
             {std::tuple{entry.top(), entry.top() + 1, 1},
              std::tuple{entry.bottom(), entry.bottom() - 1, -1}}) {
            EXPECT_GE(
                contrast(image.pixelColor(x, ringOuter), image.pixelColor(x, ringOuter - step)),
                3.0);
            EXPECT_GE(contrast(image.pixelColor(x, ringInner), s.highlight), 3.0);
            EXPECT_EQ(image.pixelColor(x, ringInner + step), s.highlight);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Schemes, SystemColoursTest,
    ::testing::Values(Scheme{"light", QColor(239, 239, 239), Qt::black, Qt::white, Qt::black,
                             QColor(48, 140, 198), Qt::white},
                      Scheme{"dark", QColor(49, 54, 59), QColor(239, 240, 241), QColor(35, 38, 41),
                             QColor(239, 240, 241), QColor(61, 174, 233), QColor(252, 252, 252)},
                      Scheme{"high_contrast", Qt::black, Qt::yellow, Qt::black, Qt::white,
                             QColor(26, 235, 255), Qt::black}),
    [](const ::testing::TestParamInfo<Scheme>& scheme) { return std::string(scheme.param.name); });

} // namespace
