// SPDX-License-Identifier: MIT
#include "LabelLayout.h"

#include "Accelerators.h"

#include <QFontMetricsF>
#include <QStringList>

namespace platform {
namespace {

QStringList splitParagraphs(const QString& text)
{
    QStringList paragraphs;
    QString current;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            paragraphs.append(current);
            current.clear();
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
                ++i;
            }
        } else {
            current.append(c);
        }
    }
    paragraphs.append(current);
    return paragraphs;
}

} // namespace

LabelLayout LayOutCaption(const QString& caption, const QFont& font, qreal width)
{
    QTextOption option;
    // Qt breaks inside a word only when it alone is wider than the line, and then only at
    // grapheme boundaries: never inside a surrogate pair or before a combining mark.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTabStopDistance(8 * QFontMetricsF(font).averageCharWidth());

    LabelLayout result;
    for (const QString& paragraph : splitParagraphs(caption)) {
        const AcceleratedText stripped = StripAccelerators(paragraph);
        auto layout = std::make_unique<QTextLayout>(stripped.text, font);
        layout->setTextOption(option);
        QList<QTextLayout::FormatRange> underlines;
        for (const int position : stripped.underlined) {
            QTextLayout::FormatRange range;
            range.start = position;
            range.length = 1;
            range.format.setFontUnderline(true);
            underlines.append(range);
        }
        layout->setFormats(underlines);
        layout->beginLayout();
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF((width - line.naturalTextWidth()) / 2, result.height));
            result.height += line.height();
        }
        layout->endLayout();
        result.paragraphs.push_back(std::move(layout));
    }
    return result;
}

} // namespace platform
