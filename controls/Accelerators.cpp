// SPDX-License-Identifier: MIT
#include "Accelerators.h"

namespace controls {

// A single '&' underlines the position the next character will take in text: "&&Save &as" becomes
// "&Save as" with 6 underlined. A '&' ending the caption is dropped and underlines nothing.
AcceleratedText StripAccelerators(const QString& caption)
{
    AcceleratedText result;
    result.text.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] != u'&') {
            result.text.append(caption[i]);
        } else if (i + 1 < caption.size() && caption[i + 1] == u'&') {
            result.text.append(u'&');
            ++i;
        } else if (i + 1 < caption.size()) {
            result.underlined.push_back(static_cast<int>(result.text.size()));
        }
    }
    return result;
}

} // namespace controls
