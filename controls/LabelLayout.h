// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QString>
#include <QTextLayout>

#include <memory>
#include <vector>

namespace platform {

// A caption laid out as a label draws it: one layout a paragraph (CR, LF and CR LF end one),
// lines centred in the width and stacked from the top. Lines wrap at word boundaries; a word
// wider than a whole line breaks between graphemes. Tabs expand to tab stops; '&' marks are
// taken out and underline the character after them.
struct LabelLayout {
    std::vector<std::unique_ptr<QTextLayout>> paragraphs;
    qreal height = 0;
};

LabelLayout LayOutCaption(const QString& caption, const QFont& font, qreal width);

} // namespace platform
