// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace maker {

// A tool tip guesses whether its text is markup; text from a file must never be taken as
// such, so it is given as markup that shows the text as it is.
inline QString PlainToolTip(const QString& plain)
{
    if (plain.isEmpty()) {
        return {};
    }
    return QStringLiteral("<p style='white-space:pre-wrap'>") + plain.toHtmlEscaped() +
           QStringLiteral("</p>");
}

} // namespace maker
