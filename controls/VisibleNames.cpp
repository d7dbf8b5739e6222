// SPDX-License-Identifier: MIT
#include "VisibleNames.h"

namespace controls {

QString WithFormatCharactersShown(const QString& name)
{
    QString shown;
    shown.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        // A high surrogate followed by a low one is one character; a lone surrogate is taken on
        // its own unit.
        const bool pair =
            name[i].isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate();
        const char32_t character =
            pair ? QChar::surrogateToUcs4(name[i], name[i + 1]) : name[i].unicode();
        if (QChar::category(character) == QChar::Other_Format) {
            shown.append(QChar(QChar::ReplacementCharacter));
        } else {
            shown.append(QStringView(name).sliced(i, pair ? 2 : 1));
        }
        // Step past a pair's low half too; a format pair became a single U+FFFD unit.
        i += pair ? 1 : 0;
    }
    return shown;
}

} // namespace controls
