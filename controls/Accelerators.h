// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <vector>

namespace controls {

// A caption with its accelerator marks taken out: a single '&' is dropped and underlines the
// character after it, "&&" stands for one '&'.
struct AcceleratedText {
    QString text;
    std::vector<int> underlined; // positions in text
};

AcceleratedText StripAccelerators(const QString& caption);

// The caption as a screen reader should say it: no marks, no underlines.
inline QString PlainCaption(const QString& caption)
{
    return StripAccelerators(caption).text;
}

} // namespace controls
