// SPDX-License-Identifier: MIT
#include "LabelAccessible.h"

#include "controls/TLabel.h"

namespace accessibility {

LabelAccessible::LabelAccessible(controls::TLabel* label)
    : QAccessibleWidget(label, QAccessible::StaticText)
{}

QString LabelAccessible::shownText() const
{
    // A hidden label says nothing: the answer waits there until it is revealed.
    const auto* label = static_cast<const controls::TLabel*>(widget());
    return label->isHidden() ? QString() : label->ShownText();
}

// Hands out this object itself for the text interface it inherits; other interface types go to the
// widget base.
void* LabelAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

// Only the name is the shown text; other kinds, such as the description, come from the base.
QString LabelAccessible::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Name) {
        return shownText();
    }
    return QAccessibleWidget::text(kind);
}

// Nothing can be selected, so every index reports an empty selection at the start.
void LabelAccessible::selection(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
}

// Offsets are clamped to the shown text and a negative end means its end: for "Hello", (2, -1)
// gives "llo", and (4, 2) raises the end to 4 and gives an empty string.
QString LabelAccessible::text(int startOffset, int endOffset) const
{
    const QString shown = shownText();
    startOffset = qBound(0, startOffset, static_cast<int>(shown.size()));
    endOffset = endOffset < 0 ? static_cast<int>(shown.size())
                              : qBound(startOffset, endOffset, static_cast<int>(shown.size()));
    return shown.mid(startOffset, endOffset - startOffset);
}

int LabelAccessible::characterCount() const
{
    return static_cast<int>(shownText().size());
}

QRect LabelAccessible::characterRect(int) const
{
    // The label lays its text out only while painting; the whole label stands for each one.
    return rect();
}

// No point maps to a character, as no layout is kept between paints.
int LabelAccessible::offsetAtPoint(const QPoint&) const
{
    return -1;
}

// No attributes: the run they cover is empty, at the offset asked.
QString LabelAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    *startOffset = offset;
    *endOffset = offset;
    return {};
}

} // namespace accessibility
