// SPDX-License-Identifier: MIT
#include "RecordingDisplay.h"

namespace testing_support {

void RecordingElement::SetText(const std::u16string& newText)
{
    text = newText;
    log_.push_back(name_ + ".SetText");
}

void RecordingElement::SetVisible(bool visible)
{
    visible_ = visible;
    log_.push_back(name_ + (visible ? ".Show" : ".Hide"));
}

void RecordingElement::Redraw()
{
    // Only a redraw updates lastPainted, so a test can tell text that was set from text that was
    // shown; a hidden element paints nothing.
    lastPainted = visible_ ? text : std::u16string();
    log_.push_back(name_ + ".Redraw");
}

} // namespace testing_support
