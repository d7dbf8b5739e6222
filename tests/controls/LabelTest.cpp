// SPDX-License-Identifier: MIT
#include "LabelGrab.h"
#include "controls/Accelerators.h"
#include "controls/LabelLayout.h"
#include "controls/TLabel.h"
#include "tests/support/QtPrinters.h"

#include <QImage>
#include <QTest>
#include <QTextBoundaryFinder>

#include <gtest/gtest.h>

#include <vector>

namespace {

using controls::TLabel;

// Rows and columns that hold any text pixel, in a label painted black on white.
struct Ink {
    // -1 in any bound means no ink was found. `rows` holds one flag per image row and is used to
    // count the separate lines.
    int top = -1, bottom = -1, left = -1, right = -1;
    std::vector<bool> rows;
};

// Paints the caption in a 20 px DejaVu Sans label on a white parent of the same size. GrabLaidOut
// returns the image only once the label has found all its lines, so long captions are drawn
// complete.
QImage paint(const QString& caption, QSize size = {300, 120})
{
    QWidget parent;
    parent.setAutoFillBackground(true);
    QPalette white;
    white.setColor(QPalette::Window, Qt::white);
    parent.setPalette(white);
    parent.resize(size);
    TLabel label(&parent);
    label.resize(size);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(20);
    label.setFont(font);
    label.SetCaption(caption);
    return testing_support::GrabLaidOut(parent, label);
}

// A pixel counts as ink when its grey level is below 128. `top` is the first inked row and
// `bottom` the last; `left` and `right` are the smallest and largest inked columns over the whole
// image.
Ink inkOf(const QImage& image)
{
    Ink ink;
    ink.rows.assign(static_cast<std::size_t>(image.height()), false);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                ink.rows[static_cast<std::size_t>(y)] = true;
                ink.top = ink.top < 0 ? y : ink.top;
                ink.bottom = y;
                // `left` starts at -1, so the first hit has to be taken as it is; a plain min
                // would keep the -1.
                ink.left = ink.left < 0 ? x : std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
            }
        }
    }
    return ink;
}

// Counts runs of inked rows: a line starts at each inked row whose row above is blank. A blank
// line between two text lines therefore adds no count but leaves a gap.
int lineCount(const Ink& ink)
{
    int lines = 0;
    for (std::size_t y = 0; y < ink.rows.size(); ++y) {
        if (ink.rows[y] && (y == 0 || !ink.rows[y - 1])) {
            ++lines;
        }
    }
    return lines;
}

// "&&&x" becomes "&x" with index 1 underlined: the doubled mark gives a literal '&', and the third
// mark underlines the 'x' that follows it. A trailing '&' is dropped and underlines nothing.
// Markup passes through unchanged.
TEST(StripAccelerators, DropsMarksAndUnderlinesTheNextCharacter)
{
    struct Case {
        QString caption;
        QString text;
        std::vector<int> underlined;
    };
    const std::vector<Case> cases = {
        {"&Open", "Open", {0}}, {"a&&b", "a&b", {}},          {"&&&x", "&x", {1}},
        {"end&", "end", {}},    {"<b>x</b>", "<b>x</b>", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        const controls::AcceleratedText stripped = controls::StripAccelerators(c.caption);
        EXPECT_EQ(stripped.text, c.text);
        EXPECT_EQ(stripped.underlined, c.underlined);
    }
}

// Interpreted as markup, only a bold "x" would be drawn. The ink has to span nearly the full
// advance of the literal string, within 8 px.
TEST(TLabel, DrawsMarkupAsPlainText)
{
    const Ink literal = inkOf(paint("<b>x</b>"));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(20);
    const int expectedWidth = QFontMetrics(font).horizontalAdvance("<b>x</b>");
    EXPECT_GT(literal.right - literal.left, expectedWidth - 8);
}

// CR, LF and CR LF must each give an image identical to the others, pixel for pixel.
TEST(TLabel, BreaksLinesAtCarriageReturnsAndLineFeeds)
{
    const QImage crlf = paint("Aa\r\nBb");
    EXPECT_EQ(lineCount(inkOf(paint("AaBb"))), 1);
    EXPECT_EQ(lineCount(inkOf(crlf)), 2);
    EXPECT_EQ(paint("Aa\rBb"), crlf);
    EXPECT_EQ(paint("Aa\nBb"), crlf);
    // Two breaks leave an empty line between, so the block is taller.
    const Ink twoBreaks = inkOf(paint("Aa\r\rBb"));
    EXPECT_EQ(lineCount(twoBreaks), 2);
    EXPECT_GT(twoBreaks.bottom - twoBreaks.top, inkOf(crlf).bottom - inkOf(crlf).top);
}

// The ink width includes both letters, so the gap between them decides the comparison.
TEST(TLabel, ExpandsTabsToTabStops)
{
    const Ink spaced = inkOf(paint("a b"));
    const Ink tabbed = inkOf(paint("a\tb"));
    // A tab reaches the next stop, eight average characters on: far wider than one space.
    EXPECT_GT(tabbed.right - tabbed.left, spaced.right - spaced.left + 40);
}

// The horizontal margins may differ by 2 px and the vertical ones by 8 px, which allows for the
// glyphs' own side bearings and line spacing.
TEST(TLabel, CentresTheBlockAndCutsATallOneEquallyAtTopAndBottom)
{
    const QImage image = paint("Hi");
    const Ink ink = inkOf(image);
    EXPECT_NEAR(ink.left, image.width() - 1 - ink.right, 2);
    EXPECT_NEAR(ink.top, image.height() - 1 - ink.bottom, 8);

    // Wrapped at word boundaries into many lines, taller than the label.
    const QImage tall =
        paint("one two three four five six seven eight nine ten eleven", QSize(60, 60));
    // The tall block overflows the 60 px label, so its ink must reach within a pixel of both the
    // top and bottom edges. A second paint must give the same image, which rules out a cut that
    // varies from one paint to the next.
    const Ink cut = inkOf(tall);
    EXPECT_LE(cut.top, 1);
    EXPECT_GE(cut.bottom, tall.height() - 2);
    EXPECT_EQ(paint("one two three four five six seven eight nine ten eleven", QSize(60, 60)),
              tall);
}

TEST(TLabel, UnderlinesTheMarkedCharacterAndShowsDoubleAmpersandsOnce)
{
    // Capitals have no descenders, so the underline is the lowest ink.
    EXPECT_GT(inkOf(paint("&HOME")).bottom, inkOf(paint("HOME")).bottom);
    // The underline sits at the same height whichever capital is marked, so the set of inked rows
    // matches.
    EXPECT_EQ(inkOf(paint("H&OME")).rows, inkOf(paint("&HOME")).rows);
    // "a&&b" shows one '&' between the letters, so it draws wider than "ab".
    EXPECT_GT(inkOf(paint("a&&b")).right - inkOf(paint("a&&b")).left,
              inkOf(paint("ab")).right - inkOf(paint("ab")).left);
}

// The long word must be broken onto several lines that stay inside the label, leaving margin on
// both sides. It must not be drawn as one line cut off at both edges.
TEST(TLabel, BreaksAWordWiderThanTheLabelInsteadOfCuttingItAtBothEnds)
{
    const QString word = "Donaudampfschifffahrtsgesellschaftskapitän";
    const QImage image = paint(word);
    const Ink ink = inkOf(image);
    EXPECT_GT(ink.left, 0);
    EXPECT_LT(ink.right, image.width() - 1);
    EXPECT_GE(lineCount(ink), 2);
    // Words that fit still wrap only at spaces.
    EXPECT_EQ(lineCount(inkOf(paint("one two three four", QSize(120, 120)))), 2);
}

TEST(LayOutCaption, BreaksInsideAWordOnlyBetweenGraphemes)
{
    struct Case {
        const char* name;
        QString text;
    };
    // U+1D400 and on: letters outside the basic plane, two code units each. U+0301: an acute
    // accent that combines with the letter before it.
    const Case cases[] = {
        {"letters", "Donaudampfschifffahrtsgesellschaftskapitän"},
        {"surrogate pairs", QString::fromUtf8("𝐀𝐁𝐂𝐃𝐄𝐅𝐆𝐇𝐈𝐉𝐊𝐋𝐌𝐍𝐎𝐏𝐐𝐑𝐒𝐓𝐔𝐕𝐖𝐗𝐘𝐙")},
        {"combining marks", QString::fromUtf8("ме́ме́ме́ме́ме́ме́ме́ме́ме́ме́ме́ме́ме́ме́ме́ме́ме́")},
        {"a short word first", QString::fromUtf8("a 𝐀𝐁𝐂𝐃𝐄𝐅𝐆𝐇𝐈𝐉𝐊𝐋𝐌𝐍𝐎𝐏𝐐𝐑𝐒𝐓𝐔𝐕𝐖𝐗𝐘𝐙")},
    };
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(20);
    const qreal width = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const controls::LabelLayout layout = controls::LayOutCaption(c.text, font, width);
        ASSERT_EQ(layout.paragraphs.size(), 1u);
        const QTextLayout& paragraph = *layout.paragraphs.front();
        // At 100 px every case is too long for fewer than three lines.
        ASSERT_GE(paragraph.lineCount(), 3);
        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, c.text);
        // `next` is where the previous line ended. Each line must start exactly there, so the
        // lines have no gap or overlap and together cover the whole text.
        int next = 0;
        for (int i = 0; i < paragraph.lineCount(); ++i) {
            const QTextLine line = paragraph.lineAt(i);
            EXPECT_EQ(line.textStart(), next) << "line " << i << " does not follow on";
            graphemes.setPosition(line.textStart());
            EXPECT_TRUE(graphemes.isAtBoundary()) << "line " << i << " starts inside a grapheme";
            // Each broken piece must also fit the width it was broken for.
            EXPECT_LE(line.naturalTextWidth(), width) << "line " << i;
            next = line.textStart() + line.textLength();
        }
        EXPECT_EQ(next, c.text.size());
    }
    // The short word keeps a line of its own: the long one is broken only where it must be.
    const controls::LabelLayout mixed = controls::LayOutCaption(cases[3].text, font, width);
    // "a " is two units, the letter and its space. The first line must hold only these, so the
    // long word starts on a line of its own.
    EXPECT_EQ(mixed.paragraphs.front()->lineAt(0).textLength(), 2);
}

} // namespace
