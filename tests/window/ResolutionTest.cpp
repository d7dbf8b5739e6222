// SPDX-License-Identifier: MIT
// Run at several resolutions with Qt's scaling off (see CMakeLists.txt): the window follows the
// old platform's rule, every place and size times the form font's height over 13.
#include "WindowFixture.h"
#include "controls/FocusRing.h"

#include <QApplication>
#include <QScreen>

#include <cmath>

namespace {

using namespace testing_support;

struct Expected {
    int dpi;
    int textHeight;
    QSize window;
    QRect button1;
    QRect panel3;
    int label1Font;
};

// Worked out by hand from the rule with DejaVu Sans, which stands in for the form's font: its
// height at 11, 14, 17 and 22 pixels (the form's 8¼ points at each resolution) is 13, 16, 20, 25.
const Expected kByDpi[] = {
    {96, 13, {441, 611}, {16, 7, 177, 41}, {8, 320, 425, 225}, 32},
    {120, 16, {543, 752}, {20, 9, 218, 50}, {10, 394, 523, 277}, 39},
    {144, 20, {678, 940}, {25, 11, 272, 63}, {12, 492, 654, 346}, 49},
    {192, 25, {848, 1175}, {31, 13, 340, 79}, {15, 615, 817, 433}, 62},
};

class ResolutionTest : public WindowTest {
protected:
    // What the screen is, checked against what the test was started with, so that a run meant
    // for 192 dots per inch cannot pass quietly at 96.
    const Expected* expected()
    {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const int dpi = static_cast<int>(std::lround(screen->logicalDotsPerInchY()));
        if (qEnvironmentVariableIsSet("QT_FONT_DPI")) {
            EXPECT_EQ(dpi, qEnvironmentVariableIntValue("QT_FONT_DPI"));
        }
        if (screen->devicePixelRatio() != 1.0) {
            return &kByDpi[0]; // Qt scales: the layout stays as designed
        }
        for (const Expected& row : kByDpi) {
            if (row.dpi == dpi) {
                return &row;
            }
        }
        ADD_FAILURE() << "no expected layout for " << dpi << " dots per inch";
        return nullptr;
    }

    void focus(QWidget* widget)
    {
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        widget->setFocus();
        ASSERT_TRUE(widget->hasFocus());
    }
};

TEST_F(ResolutionTest, TheWindowScalesWithTheFormFont)
{
    const Expected* want = expected();
    ASSERT_NE(want, nullptr);
    start();
    EXPECT_EQ(form->Scale().TextHeight(), want->textHeight);
    EXPECT_EQ(form->size(), want->window);
    EXPECT_EQ(form->Button1->geometry(), want->button1);
    EXPECT_EQ(form->Panel3->geometry(), want->panel3);
    EXPECT_EQ(form->Label1->font().pixelSize(), want->label1Font);
    // The lists' rows are exactly as high as the form's font, as at 96 dots per inch.
    EXPECT_EQ(QFontMetrics(form->FileListBox1->font()).height(), want->textHeight);
    form->FileListBox1->addItem(QStringLiteral("x"));
    EXPECT_EQ(form->FileListBox1->visualItemRect(form->FileListBox1->item(0)).height(),
              want->textHeight);
    // The folder glyphs grow too: the body of the one before "/" is 14 of its 16 pixels wide.
    openChooser();
    QListWidget* folders = form->DirectoryListBox1;
    const QImage list = folders->grab().toImage();
    const int dpr = static_cast<int>(list.devicePixelRatio());
    const QRect root = folders->visualItemRect(folders->item(0))
                           .translated(folders->viewport()->geometry().topLeft());
    const QColor base = folders->palette().color(QPalette::Base);
    const int y = root.center().y() * dpr;
    int x = root.left() * dpr;
    while (x < root.right() * dpr && list.pixelColor(x, y) == base) {
        ++x;
    }
    const int glyphStart = x;
    while (x < root.right() * dpr && list.pixelColor(x, y) != base) {
        ++x;
    }
    // Smoothing blurs its edges by a pixel or so, but it fills its scaled place, not 14 pixels.
    const int glyphWidth = (x - glyphStart) / dpr;
    EXPECT_GE(glyphWidth, controls::MulDiv(13, want->textHeight, 13));
    EXPECT_LE(glyphWidth, controls::MulDiv(16, want->textHeight, 13));
    // The logo grows with the layout: its picture still reaches past the control's corner.
    const QImage logo = form->Image1->grab().toImage();
    const QColor panel = form->Panel1->grab().toImage().pixelColor(form->Panel1->width() - 3, 3);
    EXPECT_NE(logo.pixelColor(logo.width() - 1, logo.height() - 1), panel);
}

// Every letter of the current entry stays as it is without the focus: the ring only takes
// pixels that are neither the letters nor right next to them, in the list's text colour.
TEST_F(ResolutionTest, TheFocusedEntryKeepsEveryLetterWhole)
{
    // Accents above the capitals, descenders of у and р, and the low line at the very bottom.
    writeDeck("Ёлка.vuv", "A", {{"a", "b"}});
    writeDeck("Йогурт_урок.vuv", "B", {{"a", "b"}});
    writeDeck("Щука_ру.vuv", "C", {{"a", "b"}});
    dir.MakeDir("Йогурт_урок");
    dir.MakeDir("Ёжик");
    start();
    openChooser();
    for (controls::TListBox* list :
         std::initializer_list<controls::TListBox*>{form->DirectoryListBox1, form->FileListBox1}) {
        SCOPED_TRACE(list->objectName().toStdString());
        const QList<QListWidgetItem*> found =
            list->findItems(QStringLiteral("Йогурт_урок"), Qt::MatchStartsWith);
        ASSERT_EQ(found.size(), 1);
        list->setCurrentItem(found.front());
        focus(form->Button1);
        const QImage plain = list->grab().toImage();
        focus(list);
        const QImage focused = list->grab().toImage();
        // In the images' own pixels, which Qt's scaling makes more than the layout's.
        const int dpr = static_cast<int>(focused.devicePixelRatio());
        const QRect logical =
            list->visualItemRect(found.front()).translated(list->viewport()->geometry().topLeft());
        const QRect entry(logical.topLeft() * dpr, logical.size() * dpr);

        const QColor highlight = list->palette().color(QPalette::Highlight);
        const QColor text = list->palette().color(QPalette::Text);
        const int middle = entry.center().y();
        int start = entry.left();
        while (start < entry.right() && plain.pixelColor(start, middle) != highlight) {
            ++start;
        }
        const auto isGlyph = [&](int x, int y) {
            return entry.contains(x, y) && x >= start && plain.pixelColor(x, y) != highlight;
        };
        int glyphs = 0, ring = 0;
        for (int y = entry.top(); y <= entry.bottom(); ++y) {
            for (int x = entry.left(); x <= entry.right(); ++x) {
                glyphs += isGlyph(x, y) ? 1 : 0;
                if (focused.pixel(x, y) == plain.pixel(x, y)) {
                    continue;
                }
                ++ring;
                ASSERT_EQ(focused.pixelColor(x, y), text) << "at " << x << "," << y;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        ASSERT_FALSE(isGlyph(x + dx, y + dy))
                            << "the ring touches a letter at " << x << "," << y;
                    }
                }
            }
        }
        EXPECT_GT(glyphs, 0);
        // Its top and bottom, kFocusRingWidth rows each, where they pass no letter.
        EXPECT_GT(ring, controls::kFocusRingWidth * dpr * entry.width());
        // Where no letter is near, as in the middle of the top edge, the ring is there.
        EXPECT_EQ(focused.pixelColor(entry.center().x(), entry.top()), text);
    }
}

} // namespace
