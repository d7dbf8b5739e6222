// SPDX-License-Identifier: MIT
// The label finds its lines a piece at a time; they must be the lines of the whole layout.

#include "controls/CaptionLines.h"

#include "LabelGrab.h"
#include "controls/LabelLayout.h"
#include "controls/TLabel.h"
#include "tests/support/QtPrinters.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

using controls::CaptionLines;

QFont labelFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(20);
    return font;
}

struct CaptionCase {
    const char* name;
    QString caption;
};

std::vector<CaptionCase> captions()
{
    const QString words = QStringLiteral("one two three four five six seven eight nine ten ");
    return {
        {"one long word", QString(3000, u'ш')},
        {"many words", words.repeated(60)},
        {"a long word between words", "a few words " + QString(2500, u'x') + " and more after it"},
        {"surrogate pairs", QString::fromUtf8("𝐀𝐁𝐂𝐃𝐄𝐅𝐆𝐇𝐈𝐉").repeated(150)},
        {"combining marks", QString::fromUtf8("ме́").repeated(800)},
        {"paragraphs, empty ones too", "first\r\n\r\n" + words.repeated(20) + "\rlast\n"},
        {"tabs and accelerators", QString("&a\tb &&c\td ").repeated(300)},
        {"right to left", QString::fromUtf8("שלום עולם ").repeated(200) + "abc"},
        {"long runs of spaces", ("word" + QString(90, u' ')).repeated(40)},
        {"empty", QString()},
    };
}

TEST(CaptionLines, BreaksAsTheWholeLayoutDoes)
{
    for (const qreal width : {60.0, 300.0, 1000.0}) {
        for (const CaptionCase& c : captions()) {
            SCOPED_TRACE(std::string(c.name) + " at width " + std::to_string(width));
            const controls::LabelLayout whole =
                controls::LayOutCaption(c.caption, labelFont(), width);
            CaptionLines pieces(c.caption, labelFont(), width);
            ASSERT_TRUE(pieces.Advance(std::chrono::minutes(1)));
            std::size_t index = 0;
            for (std::size_t p = 0; p < whole.paragraphs.size(); ++p) {
                const QTextLayout& paragraph = *whole.paragraphs[p];
                for (int i = 0; i < paragraph.lineCount(); ++i, ++index) {
                    ASSERT_LT(index, pieces.Lines().size());
                    const QTextLine line = paragraph.lineAt(i);
                    const CaptionLines::Line& found = pieces.Lines()[index];
                    EXPECT_EQ(found.paragraph, p);
                    EXPECT_EQ(found.start, line.textStart()) << "line " << index;
                    EXPECT_EQ(found.length, line.textLength()) << "line " << index;
                    EXPECT_EQ(found.position, line.position()) << "line " << index;
                    EXPECT_EQ(found.height, line.height()) << "line " << index;
                }
            }
            EXPECT_EQ(pieces.Lines().size(), index);
            EXPECT_EQ(pieces.Height(), whole.height);
        }
    }
}

// What the label shows of a block taller than itself, against the whole layout drawn the
// way the label always drew it.
TEST(CaptionLines, ALabelShowsTheMiddleOfATallBlockAsTheWholeLayoutDraws)
{
    const QSize size(300, 120);
    for (const CaptionCase& c : captions()) {
        SCOPED_TRACE(c.name);
        // Drawn twice, the first to warm Qt's glyph cache: the first drawing of combining
        // marks can differ from later ones in a pixel's shade.
        QImage expected(size, QImage::Format_ARGB32_Premultiplied);
        for (int pass = 0; pass < 2; ++pass) {
            expected.fill(Qt::white);
            QPainter painter(&expected);
            painter.setPen(Qt::black);
            const controls::LabelLayout whole =
                controls::LayOutCaption(c.caption, labelFont(), size.width());
            const QPointF origin(0, std::floor((size.height() - whole.height) / 2));
            for (const auto& paragraph : whole.paragraphs) {
                paragraph->draw(&painter, origin);
            }
        }

        QWidget parent;
        parent.setAutoFillBackground(true);
        QPalette white;
        white.setColor(QPalette::Window, Qt::white);
        parent.setPalette(white);
        parent.resize(size);
        controls::TLabel label(&parent);
        label.resize(size);
        label.setFont(labelFont());
        label.SetCaption(c.caption);
        const QImage shown = testing_support::GrabLaidOut(parent, label)
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        EXPECT_TRUE(shown == expected);
    }
}

// Each call does at least one piece and then stops once its time is spent, so the work can be
// spread over turns of the event loop.
TEST(CaptionLines, GoesOnFromWhereTheLastCallStopped)
{
    const QString caption = QString(200000, u'ж');
    CaptionLines pieces(caption, labelFont(), 300);
    int calls = 0;
    while (!pieces.Advance(std::chrono::nanoseconds(0))) {
        ++calls;
    }
    EXPECT_GT(calls, 10);
    CaptionLines atOnce(caption, labelFont(), 300);
    ASSERT_TRUE(atOnce.Advance(std::chrono::minutes(1)));
    ASSERT_EQ(pieces.Lines().size(), atOnce.Lines().size());
    for (std::size_t i = 0; i < pieces.Lines().size(); ++i) {
        ASSERT_EQ(pieces.Lines()[i].start, atOnce.Lines()[i].start) << "line " << i;
    }
    EXPECT_EQ(pieces.Height(), atOnce.Height());
}

} // namespace
