// SPDX-License-Identifier: MIT
#include "HtmlField.h"

#include "HtmlEntities.h"

#include <optional>

namespace vuvmake {
namespace {

// U+FFFD, given by numeric references that name no usable character.
constexpr char32_t kReplacement = 0xFFFD;

bool isAsciiLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isAsciiAlnum(char16_t c)
{
    return isAsciiLetter(c) || (c >= u'0' && c <= u'9');
}

int hexValue(char16_t c)
{
    if (c >= u'0' && c <= u'9') {
        return c - u'0';
    }
    if (c >= u'a' && c <= u'f') {
        return c - u'a' + 10;
    }
    if (c >= u'A' && c <= u'F') {
        return c - u'A' + 10;
    }
    return -1;
}

// <br>, <br/>, <br />, <BR class="x">, and </br>, which browsers read as <br> too.
bool isLineBreakTag(std::u16string_view tag)
{
    // Index 0 is the '<'. An optional '/' is stepped over so that the closing form </br> is read
    // the same way.
    std::size_t i = 1;
    if (i < tag.size() && tag[i] == u'/') {
        ++i;
    }
    // Or-ing 0x20 folds ASCII capitals to lower case, so "BR" matches. At least three units must
    // follow: 'b', 'r' and one that ends the name. For "<br>", size 4 and i is 1, so 1 + 3 = 4
    // passes.
    if (i + 3 > tag.size() || (tag[i] | 0x20) != u'b' || (tag[i + 1] | 0x20) != u'r') {
        return false;
    }
    // The unit after "br" must end the tag name, so a tag such as "<bra>" is dropped rather than
    // read as a break.
    const char16_t after = tag[i + 2];
    return after == u'>' || after == u'/' || after == u' ' || after == u'\t' || after == u'\n' ||
           after == u'\r';
}

struct Reference {
    char32_t codePoint;
    std::size_t length; // from '&' to ';' inclusive
};

std::optional<Reference> numericReference(std::u16string_view text, std::size_t at)
{
    // The caller has already checked that at+1 is '#'.
    std::size_t i = at + 2; // past "&#"
    int base = 10;
    if (i < text.size() && (text[i] == u'x' || text[i] == u'X')) {
        base = 16;
        ++i;
    }
    const std::size_t digitsStart = i;
    char32_t value = 0;
    bool tooLarge = false;
    for (; i < text.size(); ++i) {
        const int digit = base == 16                             ? hexValue(text[i])
                          : (text[i] >= u'0' && text[i] <= u'9') ? text[i] - u'0'
                                                                 : -1;
        if (digit < 0) {
            break;
        }
        // Once the value passes 0x10FFFF it is pinned at 0x110000, so the next step is at most
        // 0x110000 * 16 + 15, which still fits in char32_t. Any number of further digits only
        // repeats the pinning.
        value = value * static_cast<char32_t>(base) + static_cast<char32_t>(digit);
        if (value > 0x10FFFF) {
            tooLarge = true;
            value = 0x110000; // keeps the sum from wrapping
        }
    }
    // There must be at least one digit and a closing ';'. "&#;" or "&#65 " gives no reference, and
    // the '&' stays as text.
    if (i == digitsStart || i >= text.size() || text[i] != u';') {
        return std::nullopt;
    }
    // As browsers do: no character for 0, a surrogate or a value past Unicode.
    if (tooLarge || value == 0 || (value >= 0xD800 && value <= 0xDFFF)) {
        value = kReplacement;
    }
    // The length covers '&' through ';'. For example, "&#65;" at 0 stops with i at 4, giving code
    // point 65 and length 5.
    return Reference{value, i - at + 1};
}

std::optional<Reference> namedReference(std::u16string_view text, std::size_t at)
{
    constexpr std::size_t kLongestName = 8;
    std::string name;
    std::size_t i = at + 1;
    // The scan stops once the name is one unit past kLongestName, so a long alphanumeric run costs
    // a bounded amount of work.
    for (; i < text.size() && isAsciiAlnum(text[i]) && name.size() <= kLongestName; ++i) {
        name.push_back(static_cast<char>(text[i]));
    }
    if (name.empty() || i >= text.size() || text[i] != u';') {
        return std::nullopt;
    }
    // A name that NamedEntity does not know gives no reference, and the '&' is kept literally.
    const std::optional<char32_t> cp = NamedEntity(name);
    if (!cp) {
        return std::nullopt;
    }
    return Reference{*cp, i - at + 1};
}

void append(char32_t cp, std::size_t origin, std::u16string& out, std::vector<std::size_t>* origins)
{
    // Code points above 0xFFFF become a surrogate pair. For 0x1F600, 0x1F600 - 0x10000 = 0xF600;
    // 0xF600 >> 10 = 0x3D gives 0xD83D, and 0xF600 & 0x3FF = 0x200 gives 0xDE00.
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
    } else {
        out.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    }
    if (origins != nullptr) {
        // Resizing fills only the new entries, so both units of a pair record the same source
        // index.
        origins->resize(out.size(), origin);
    }
}

} // namespace

std::u16string CleanHtmlField(std::u16string_view field, std::vector<std::size_t>* origins)
{
    std::u16string out;
    // Every replacement is no longer than what it replaces (a tag of 3 or more units gives at most
    // one unit, a reference at most two), so the result never outgrows this reservation.
    out.reserve(field.size());
    if (origins != nullptr) {
        origins->clear();
    }
    std::size_t i = 0;
    while (i < field.size()) {
        const char16_t c = field[i];
        // A '<' starts a tag only before a letter, '/', '!' or '?'. So "a < b" and "1<2" keep
        // their '<'.
        if (c == u'<' && i + 1 < field.size() &&
            (isAsciiLetter(field[i + 1]) || field[i + 1] == u'/' || field[i + 1] == u'!' ||
             field[i + 1] == u'?')) {
            // The tag runs to the first '>'. Without one, the '<' falls through and is copied as
            // an ordinary character.
            const std::size_t close = field.find(u'>', i);
            if (close != std::u16string_view::npos) {
                if (isLineBreakTag(field.substr(i, close - i + 1))) {
                    append(u'\n', i, out, origins);
                }
                i = close + 1;
                continue;
            }
        }
        // An '&' as the last unit, or one that begins no valid reference, reaches the plain copy
        // below.
        if (c == u'&' && i + 1 < field.size()) {
            const std::optional<Reference> reference =
                field[i + 1] == u'#' ? numericReference(field, i) : namedReference(field, i);
            if (reference) {
                append(reference->codePoint, i, out, origins);
                i += reference->length;
                continue;
            }
        }
        append(c, i, out, origins);
        ++i;
    }
    return out;
}

} // namespace vuvmake
