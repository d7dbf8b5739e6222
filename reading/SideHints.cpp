// SPDX-License-Identifier: MIT
#include "SideHints.h"

namespace reading {
namespace {

bool isAsciiLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

} // namespace

bool StartsTag(std::u16string_view text, std::size_t lt)
{
    std::size_t at = lt + 1;
    if (text.substr(at, 3) == u"!--") {
        return true;
    }
    if (at < text.size() && text[at] == u'/') {
        ++at;
    }
    if (at >= text.size() || !isAsciiLetter(text[at])) {
        return false;
    }
    while (at < text.size() &&
           (isAsciiLetter(text[at]) || (text[at] >= u'0' && text[at] <= u'9'))) {
        ++at;
    }
    // The name ends the tag, or an attribute or a "/>" follows it: "a<b" alone is no tag.
    return at < text.size() &&
           (text[at] == u'>' || text[at] == u'/' ||
            (text[at] == u' ' && text.find(u'>', at) != std::u16string_view::npos));
}

} // namespace reading
