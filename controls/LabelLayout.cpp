// SPDX-License-Identifier: MIT
#include "LabelLayout.h"

#include <QFontMetricsF>

namespace controls {
namespace {

// Every break ends a paragraph, so "a\r\nb\n" yields "a", "b" and an empty last paragraph, and
// empty text yields one empty paragraph.
std::vector<QString> splitParagraphs(const QString& text)
{
    std::vector<QString> paragraphs;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            paragraphs.push_back(text.mid(start, i - start));
            // CR LF counts as one break rather than leaving an empty paragraph between the two
            // characters.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
                ++i;
            }
            start = i + 1;
        }
    }
    paragraphs.push_back(text.mid(start));
    return paragraphs;
}

} // namespace

std::vector<AcceleratedText> CaptionParagraphs(const QString& caption)
{
    std::vector<AcceleratedText> paragraphs;
    for (const QString& paragraph : splitParagraphs(caption)) {
        paragraphs.push_back(StripAccelerators(paragraph));
    }
    return paragraphs;
}

std::unique_ptr<QTextLayout> PartLayout(const AcceleratedText& paragraph, qsizetype from,
                                        qsizetype length, const QFont& font)
{
    QTextOption option;
    // Qt breaks inside a word only when it alone is wider than the line, and then only at
    // grapheme boundaries: never inside a surrogate pair or before a combining mark.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Tab stops fall every eight average character widths of this font.
    option.setTabStopDistance(8 * QFontMetricsF(font).averageCharWidth());
    // Only a part gets a forced direction; a whole paragraph lets Qt detect its direction from the
    // text.
    const bool whole = from == 0 && length == paragraph.text.size();
    if (!whole) {
        // A part takes the direction of its whole paragraph, not of its own first letter.
        option.setTextDirection(paragraph.text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    }
    // The layout holds only the part, so underline positions are shifted by from. With from 5,
    // position 7 underlines the part's third character, and positions outside the part are
    // skipped.
    auto layout = std::make_unique<QTextLayout>(paragraph.text.mid(from, length), font);
    layout->setTextOption(option);
    QList<QTextLayout::FormatRange> underlines;
    for (const int position : paragraph.underlined) {
        if (position < from || position >= from + length) {
            continue;
        }
        QTextLayout::FormatRange range;
        range.start = static_cast<int>(position - from);
        range.length = 1;
        range.format.setFontUnderline(true);
        underlines.append(range);
    }
    layout->setFormats(underlines);
    return layout;
}

// Each line's top is the height stacked so far across all paragraphs, so the paragraphs follow one
// another downward. The layouts are returned, owned by the result, for the caller to draw.
LabelLayout LayOutCaption(const QString& caption, const QFont& font, qreal width)
{
    LabelLayout result;
    for (const AcceleratedText& paragraph : CaptionParagraphs(caption)) {
        auto layout = PartLayout(paragraph, 0, paragraph.text.size(), font);
        layout->beginLayout();
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(width);
            // For a width of 100 and a natural width of 60, the line starts at x = 20.
            line.setPosition(QPointF(CentredLineX(width, line.naturalTextWidth()), result.height));
            result.height += line.height();
        }
        layout->endLayout();
        result.paragraphs.push_back(std::move(layout));
    }
    return result;
}

} // namespace controls
