// SPDX-License-Identifier: MIT
#include "CardFiles.h"

#include "services/TextDecoding.h"

namespace testing_support {

std::string CardXml(const Card& card)
{
    // Card text goes in as given, with no escaping, so the caller passes text that is already
    // valid XML content.
    return "  <card sides=\"2\">\n    <side type=\"txt\">" + card.first +
           "</side>\n    <side type=\"txt\">" + card.second + "</side>\n  </card>\n";
}

std::string CardFile(const std::string& listName, const std::vector<Card>& cards)
{
    // The UTF-8 mark precedes the declaration, as a file saved with a mark would start.
    std::string text = kUtf8Mark + kDeclaration + "\n<cardlist name=\"" + listName + "\">\n";
    for (const Card& card : cards) {
        text += CardXml(card);
    }
    return text + "</cardlist>\n";
}

std::string Utf16File(const std::string& utf8, bool bigEndian)
{
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    // rfind from position 0 matches only at the start, so this is a starts-with test.
    const bool marked = utf8.rfind(kUtf8Mark, 0) == 0;
    // The UTF-8 mark is cut off so that only the UTF-16 mark leads; FromUtf8 gives U+FFFD for any
    // bad byte instead of failing.
    for (const char16_t unit : services::FromUtf8(marked ? utf8.substr(kUtf8Mark.size()) : utf8)) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        // Each unit's high and low bytes are written in the order the chosen byte order needs.
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

} // namespace testing_support
