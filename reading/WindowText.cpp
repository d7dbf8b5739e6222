// SPDX-License-Identifier: MIT
#include "WindowText.h"

namespace reading {

std::u16string DoubleAmpersands(std::u16string_view text)
{
    std::u16string out;
    // Eight spare units hold a few doubled '&' before the string must grow.
    out.reserve(text.size() + 8);
    for (const char16_t c : text) {
        out.push_back(c);
        // Example: "Q&A" becomes "Q&&A".
        if (c == u'&') {
            out.push_back(u'&');
        }
    }
    return out;
}

std::optional<std::string> ListNameProblem(std::u16string_view name)
{
    // The checks run in order, so a name with both '<' and a line break gets only the first
    // message.
    if (name.find_first_of(u"<>") != std::u16string_view::npos) {
        return "в имени списка не может быть «<» и «>»";
    }
    if (name.find_first_of(u"\r\n") != std::u16string_view::npos) {
        return "в имени списка не может быть перевода строки";
    }
    return std::nullopt;
}

} // namespace reading
