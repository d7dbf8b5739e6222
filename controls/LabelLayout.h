// SPDX-License-Identifier: MIT
#pragma once

#include "Accelerators.h"

#include <QFont>
#include <QString>
#include <QTextLayout>

#include <memory>
#include <vector>

namespace controls {

// A caption laid out as a label draws it: one layout a paragraph (CR, LF and CR LF end one),
// lines centred in the width and stacked from the top. Lines wrap at word boundaries; a word
// wider than a whole line breaks between graphemes. Tabs expand to tab stops; '&' marks are
// taken out and underline the character after them.
struct LabelLayout {
    std::vector<std::unique_ptr<QTextLayout>> paragraphs;
    qreal height = 0;
};

LabelLayout LayOutCaption(const QString& caption, const QFont& font, qreal width);

// The rules both the whole layout above and the label's piecewise one (CaptionLines) follow.

// The caption's paragraphs, accelerator marks taken out of each.
std::vector<AcceleratedText> CaptionParagraphs(const QString& caption);

// A layout, not yet begun, of the part of a paragraph from `from` on, `length` units long,
// with the paragraph's underlines that fall in it.
std::unique_ptr<QTextLayout> PartLayout(const AcceleratedText& paragraph, qsizetype from,
                                        qsizetype length, const QFont& font);

// Where a line of this natural width starts in the label's width.
inline qreal CentredLineX(qreal width, qreal naturalWidth)
{
    return (width - naturalWidth) / 2;
}

} // namespace controls
