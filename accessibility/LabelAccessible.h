// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessibleWidget>

namespace controls {
class TLabel;
} // namespace controls

namespace accessibility {

// A label as assistive technology sees it: static text whose name and text are the caption
// as shown, without the accelerator marks, and empty while the label is hidden. Nothing in it
// can be selected or edited.
class LabelAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit LabelAccessible(controls::TLabel* label);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text kind) const override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    QString shownText() const;
};

} // namespace accessibility
