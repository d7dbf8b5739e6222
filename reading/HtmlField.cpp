// SPDX-License-Identifier: MIT
#include "HtmlField.h"

#include "HtmlEntities.h"
#include "reading/formats/Cloze.h"
#include "services/Utf8.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

namespace reading {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isAsciiLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isAsciiDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool isAsciiAlnum(char16_t c)
{
    return isAsciiLetter(c) || isAsciiDigit(c);
}

char16_t lower(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c;
}

int hexValue(char16_t c)
{
    if (isAsciiDigit(c)) {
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

// No element the cleaner acts on has a longer name than "blockquote".
using TagNameBuffer = std::array<char16_t, 10>;

// The element name of a tag such as "<BR/>" or "</div class=x>", in lower case, in buffer;
// empty for a name too long to be one the cleaner acts on.
std::u16string_view tagName(std::u16string_view tag, TagNameBuffer& buffer)
{
    std::size_t i = 1;
    if (i < tag.size() && tag[i] == u'/') {
        ++i;
    }
    std::size_t length = 0;
    for (; i < tag.size() && isAsciiAlnum(tag[i]); ++i) {
        if (length == buffer.size()) {
            return {};
        }
        buffer[length++] = lower(tag[i]);
    }
    return {buffer.data(), length};
}

bool isBlock(std::u16string_view name)
{
    constexpr std::array<std::u16string_view, 11> kBlocks = {
        u"div", u"p", u"li", u"tr", u"h1", u"h2", u"h3", u"h4", u"h5", u"h6", u"blockquote"};
    for (const std::u16string_view block : kBlocks) {
        if (name == block) {
            return true;
        }
    }
    return false;
}

struct Reference {
    char32_t codePoint;
    std::size_t length; // from '&' to ';' inclusive
};

std::optional<Reference> numericReference(std::u16string_view text, std::size_t at)
{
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
        const int digit = base == 16              ? hexValue(text[i])
                          : isAsciiDigit(text[i]) ? text[i] - u'0'
                                                  : -1;
        if (digit < 0) {
            break;
        }
        value = value * static_cast<char32_t>(base) + static_cast<char32_t>(digit);
        if (value > services::kLastCodePoint) {
            tooLarge = true;
            value = 0x110000; // keeps the sum from wrapping
        }
    }
    if (i == digitsStart || i >= text.size() || text[i] != u';') {
        return std::nullopt;
    }
    // As browsers do: no character for 0, a surrogate or a value past Unicode.
    if (tooLarge || value == 0 || services::IsSurrogate(value)) {
        value = kReplacement;
    }
    return Reference{value, i - at + 1};
}

std::optional<Reference> namedReference(std::u16string_view text, std::size_t at)
{
    constexpr std::size_t kLongestName = 8;
    std::string name;
    std::size_t i = at + 1;
    for (; i < text.size() && isAsciiAlnum(text[i]) && name.size() <= kLongestName; ++i) {
        name.push_back(static_cast<char>(text[i]));
    }
    if (name.empty() || i >= text.size() || text[i] != u';') {
        return std::nullopt;
    }
    const std::optional<char32_t> cp = NamedEntity(name);
    if (!cp) {
        return std::nullopt;
    }
    return Reference{*cp, i - at + 1};
}

// The next place of a token at or after a position, for positions asked in increasing
// order: each search goes on from where the last one stopped, so a field full of '<' without
// a '>' is still read in one pass.
class ForwardFind {
public:
    ForwardFind(std::u16string_view text, std::u16string_view token) : text_(text), token_(token) {}

    std::size_t From(std::size_t at)
    {
        if (!searched_ || at < from_ || (found_ != std::u16string_view::npos && at > found_)) {
            found_ = text_.find(token_, at);
            searched_ = true;
        }
        from_ = at;
        return found_;
    }

private:
    std::u16string_view text_;
    std::u16string_view token_;
    std::size_t from_ = 0;
    std::size_t found_ = std::u16string_view::npos;
    bool searched_ = false;
};

constexpr std::size_t kNone = std::u16string_view::npos;

class Cleaner {
public:
    Cleaner(std::u16string_view field, CleanedField& out, std::vector<std::size_t>* origins)
        : field_(field), origins_(origins), tagEnd_(field, u">"), commentEnd_(field, u"-->"),
          soundEnd_(field, u"]"), clozes_(ClozeDeletions(field)), out_(out)
    {
        // The text is never longer than the field: each piece of markup gives fewer units.
        out_.text.clear();
        out_.text.reserve(field.size());
        out_.picture.reset();
        out_.cloze.reset();
        if (origins_ != nullptr) {
            origins_->clear();
            origins_->reserve(field.size());
        }
    }

    void Run()
    {
        std::size_t i = 0;
        while (i < field_.size()) {
            if (!inCloze_.empty() && i >= inCloze_.back()->TextEnd()) {
                i = std::max(i, inCloze_.back()->close + 2); // a hint is not what the learner saw
                inCloze_.pop_back();
                continue;
            }
            const std::size_t next = markup(i);
            if (next != i) {
                i = next;
                continue;
            }
            append(field_[i], i);
            ++i;
        }
        trimLineBreaks();
    }

private:
    // Consumes the markup at i and returns where it ends, or returns i for plain text.
    std::size_t markup(std::size_t i)
    {
        const char16_t c = field_[i];
        if (c == u'<' && field_.substr(i, 4) == u"<!--") {
            // A comment never closed hides the rest of the field, as in a browser.
            const std::size_t close = commentEnd_.From(i + 4);
            return close != kNone ? close + 3 : field_.size();
        }
        if (c == u'<' && i + 1 < field_.size() &&
            (isAsciiLetter(field_[i + 1]) || field_[i + 1] == u'/' || field_[i + 1] == u'!' ||
             field_[i + 1] == u'?')) {
            const std::size_t close = tagEnd_.From(i);
            if (close != kNone) {
                return tag(field_.substr(i, close - i + 1), i, close + 1);
            }
        }
        if (c == u'&' && i + 1 < field_.size()) {
            const std::optional<Reference> reference =
                field_[i + 1] == u'#' ? numericReference(field_, i) : namedReference(field_, i);
            if (reference) {
                append(reference->codePoint, i);
                return i + reference->length;
            }
        }
        if (c == u'[' && field_.substr(i, 7) == u"[sound:") {
            const std::size_t close = soundEnd_.From(i);
            if (close != kNone) {
                return close + 1;
            }
        }
        if (c == u'{') {
            const auto cloze = std::lower_bound(
                clozes_.begin(), clozes_.end(), i,
                [](const ClozeDeletion& deletion, std::size_t at) { return deletion.open < at; });
            if (cloze != clozes_.end() && cloze->open == i) {
                if (!out_.cloze) {
                    out_.cloze = i;
                }
                inCloze_.push_back(&*cloze);
                return cloze->textStart;
            }
        }
        return i;
    }

    // Acts on a tag that ends before `after`; returns where reading goes on.
    std::size_t tag(std::u16string_view tag, std::size_t at, std::size_t after)
    {
        TagNameBuffer buffer;
        const std::u16string_view name = tagName(tag, buffer);
        if ((name == u"style" || name == u"script") && tag[1] != u'/' && !tag.ends_with(u"/>")) {
            // A note's styles and scripts (a card template pasted into a field) are not shown,
            // and neither is anything up to their end tag, or the field's end without one.
            return rawTextEnd(name, after);
        }
        if (name == u"br") {
            append(u'\n', at);
        } else if (isBlock(name)) {
            if (!out_.text.empty() && out_.text.back() != u'\n') {
                append(u'\n', at);
            }
        } else if (name == u"img" && !out_.picture) {
            out_.picture = at;
        }
        return after;
    }

    // Past the end tag </name ...> at or after `from`, in any case; the field's end without one.
    std::size_t rawTextEnd(std::u16string_view name, std::size_t from) const
    {
        for (std::size_t at = field_.find(u"</", from); at != kNone;
             at = field_.find(u"</", at + 2)) {
            const std::u16string_view rest = field_.substr(at + 2);
            const bool named =
                rest.size() > name.size() &&
                std::equal(name.begin(), name.end(), rest.begin(),
                           [](char16_t want, char16_t c) { return lower(c) == want; }) &&
                !isAsciiAlnum(rest[name.size()]);
            const std::size_t close = named ? field_.find(u'>', at) : kNone;
            if (close != kNone) {
                return close + 1;
            }
            if (named) {
                break;
            }
        }
        return field_.size();
    }

    void append(char32_t cp, std::size_t origin)
    {
        std::u16string& out = out_.text;
        services::WriteUtf16(cp, std::back_inserter(out));
        if (origins_ != nullptr) {
            origins_->resize(out.size(), origin);
        }
    }

    void trimLineBreaks()
    {
        std::u16string& text = out_.text;
        const std::size_t first = text.find_first_not_of(u"\r\n");
        if (first == std::u16string::npos) {
            text.clear();
            if (origins_ != nullptr) {
                origins_->clear();
            }
            return;
        }
        const std::size_t last = text.find_last_not_of(u"\r\n");
        text.erase(last + 1); // in place: the room stays for the next field
        text.erase(0, first);
        if (origins_ != nullptr) {
            origins_->erase(origins_->begin() + static_cast<std::ptrdiff_t>(last + 1),
                            origins_->end());
            origins_->erase(origins_->begin(),
                            origins_->begin() + static_cast<std::ptrdiff_t>(first));
        }
    }

    std::u16string_view field_;
    std::vector<std::size_t>* origins_;
    ForwardFind tagEnd_;
    ForwardFind commentEnd_;
    ForwardFind soundEnd_;
    std::vector<ClozeDeletion> clozes_;
    std::vector<const ClozeDeletion*> inCloze_;
    CleanedField& out_;
};

} // namespace

CleanedField CleanHtmlField(std::u16string_view field, std::vector<std::size_t>* origins)
{
    CleanedField out;
    CleanHtmlField(field, out, origins);
    return out;
}

void CleanHtmlField(std::u16string_view field, CleanedField& out, std::vector<std::size_t>* origins)
{
    Cleaner(field, out, origins).Run();
}

} // namespace reading
