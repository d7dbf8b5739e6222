// SPDX-License-Identifier: MIT
#include "HeaderLines.h"

#include "Spaces.h"
#include "findings/TerminalText.h"
#include "services/TextDecoding.h"
#include "services/Utf8.h"

#include <array>
#include <charconv>
#include <string>
#include <utility>

namespace reading {
namespace {

// Only the 52 ASCII letters count, so a key must begin with a Latin letter to look like a header.
bool isAsciiLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The pattern must already be lower case, since only text's ASCII capitals are folded: "TAB"
// matches "tab".
bool equalsAsciiIgnoringCase(std::u16string_view text, std::u16string_view lower)
{
    if (text.size() != lower.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i] >= u'A' && text[i] <= u'Z' ? text[i] + (u'a' - u'A') : text[i];
        if (c != lower[i]) {
            return false;
        }
    }
    return true;
}

// The words #separator: accepts, each with the character it stands for. This order is also the
// order the error message lists them in.
constexpr std::array<std::pair<std::u16string_view, char16_t>, 6> kSeparatorNames = {{
    {u"tab", u'\t'},
    {u"comma", u','},
    {u"semicolon", u';'},
    {u"pipe", u'|'},
    {u"space", u' '},
    {u"colon", u':'},
}};

// Keys whose column holds something of the note other than its sides.
constexpr std::array<std::u16string_view, 4> kAsideColumnKeys = {u"guid column", u"notetype column",
                                                                 u"deck column", u"tags column"};
// Column names that #columns: gives such columns.
constexpr std::array<std::u16string_view, 5> kAsideColumnNames = {u"guid", u"notetype",
                                                                  u"note type", u"deck", u"tags"};
// Read and ignored: a card file has one list, no note types and no tags.
constexpr std::array<std::u16string_view, 3> kIgnoredKeys = {u"notetype", u"deck", u"tags"};

void readSeparator(std::u16string_view value, std::size_t offset, HeaderSettings& settings,
                   std::vector<findings::Diagnostic>& problems)
{
    for (const auto& [name, separator] : kSeparatorNames) {
        // Names are matched after trimming, so "#separator: Tab " gives a tab.
        if (equalsAsciiIgnoringCase(TrimSpaces(value), name)) {
            settings.separator = separator;
            return;
        }
    }
    // A value counts as a separator only if it is exactly one unit, untrimmed, not a quote and not
    // a surrogate half. So "#separator:;" gives ';', while "#separator: ;" is two units, matches
    // no name and is an error.
    const bool usable = value.size() == 1 && value[0] != u'"' && !services::IsSurrogate(value[0]);
    if (usable) {
        settings.separator = value[0];
        return;
    }
    // The names come from the table, so the message never lists fewer than are understood.
    std::string names;
    // Builds "tab, comma, semicolon, pipe, space, colon", with a comma only between names.
    for (const auto& entry : kSeparatorNames) {
        names += (names.empty() ? "" : ", ") + services::ToUtf8(entry.first);
    }
    // The error points at the value's offset in the text. settings.separator is left as it was, so
    // a good #separator: line read earlier still holds.
    problems.push_back({offset, findings::Severity::Error,
                        "разделитель " + findings::QuoteForMessage(value) +
                            " не подходит: нужен один знак, не кавычка, или одно из слов " +
                            names});
}

void readHtml(std::u16string_view value, std::size_t offset, HeaderSettings& settings,
              std::vector<findings::Diagnostic>& problems)
{
    // Either word in any ASCII case, with spaces around, is accepted. Anything else is an error
    // that leaves html unchanged.
    if (equalsAsciiIgnoringCase(TrimSpaces(value), u"true")) {
        settings.html = true;
    } else if (equalsAsciiIgnoringCase(TrimSpaces(value), u"false")) {
        settings.html = false;
    } else {
        problems.push_back(
            {offset, findings::Severity::Error,
             "#html: ждёт true или false, а не " + findings::QuoteForMessage(value)});
    }
}

void readAsideColumn(std::u16string_view key, std::u16string_view value, std::size_t offset,
                     HeaderSettings& settings, std::vector<findings::Diagnostic>& problems)
{
    // The value goes to UTF-8 because from_chars reads char, so a digit outside ASCII never
    // parses.
    const std::string digits = services::ToUtf8(TrimSpaces(value));
    int column = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), column);
    // This refuses an empty value, trailing text such as "3x", a number past int, and 0 or less,
    // since columns count from 1. "+3" is refused because from_chars takes no plus sign.
    if (error != std::errc() || end != digits.data() + digits.size() || column < 1) {
        problems.push_back({offset, findings::Severity::Error,
                            "#" + services::ToUtf8(key) + ": ждёт номер столбца (с 1), а не " +
                                findings::QuoteForMessage(value)});
        return;
    }
    // Each good line adds one column, in line order, and repeats are kept.
    settings.asideColumns.push_back(column);
}

template <std::size_t N>
bool isOneOf(std::u16string_view key, const std::array<std::u16string_view, N>& keys)
{
    for (const std::u16string_view known : keys) {
        if (equalsAsciiIgnoringCase(key, known)) {
            return true;
        }
    }
    return false;
}

// Reads one header line; false when its key is not a known one, so that it is a record.
bool readHeader(std::u16string_view key, std::u16string_view value, std::size_t valueOffset,
                HeaderSettings& settings, std::vector<findings::Diagnostic>& problems)
{
    // A key matching none of these tests, nor an ignored key, makes the line a record.
    if (equalsAsciiIgnoringCase(key, u"separator")) {
        readSeparator(value, valueOffset, settings, problems);
    } else if (equalsAsciiIgnoringCase(key, u"html")) {
        readHtml(value, valueOffset, settings, problems);
    } else if (isOneOf(key, kAsideColumnKeys)) {
        readAsideColumn(key, value, valueOffset, settings, problems);
    } else if (equalsAsciiIgnoringCase(key, u"columns")) {
        // The view points into text, which must outlive settings. The value keeps its spaces and
        // is split later by ColumnsNamedAside.
        settings.columnNames = value;
    } else if (!isOneOf(key, kIgnoredKeys)) {
        return false;
    }
    return true;
}

// "#word:", "#some key:": what a header line of some other program would look like.
bool looksLikeHeader(std::u16string_view key)
{
    // The key must be at most 32 units, starting with a Latin letter, followed by letters, digits,
    // spaces, underscores or hyphens. "#some key:" passes; "#1:" does not.
    if (key.empty() || key.size() > 32 || !isAsciiLetter(key[0])) {
        return false;
    }
    for (const char16_t c : key) {
        if (!isAsciiLetter(c) && !(c >= u'0' && c <= u'9') && c != u' ' && c != u'_' && c != u'-') {
            return false;
        }
    }
    return true;
}

} // namespace

HeaderSettings ReadHeaderLines(std::u16string_view text,
                               std::vector<findings::Diagnostic>& problems)
{
    HeaderSettings settings;
    std::size_t pos = 0;
    // Each turn reads one line, which ends at CR, LF or the text's end.
    while (pos < text.size()) {
        std::size_t end = text.find_first_of(u"\r\n", pos);
        if (end == std::u16string_view::npos) {
            end = text.size();
        }
        const std::u16string_view line = text.substr(pos, end - pos);
        // A blank line is passed over, but dataStart still moves past it.
        if (!line.empty()) {
            const std::size_t colon = line.find(u':');
            // A line that does not start with '#', or has no colon, ends the headers and is the
            // first record; "#1<TAB>word" has no colon.
            if (line[0] != u'#' || colon == std::u16string_view::npos) {
                break;
            }
            // line[0] is '#', so the colon is at least at 1 and the key lies between them,
            // trimmed.
            const std::u16string_view key = TrimSpaces(line.substr(1, colon - 1));
            // pos + colon + 1 is the value's offset in the whole text, used by the value errors.
            if (!readHeader(key, line.substr(colon + 1), pos + colon + 1, settings, problems)) {
                if (looksLikeHeader(key)) {
                    problems.push_back({pos, findings::Severity::Warning,
                                        "строка " + findings::QuoteForMessage(line) +
                                            " похожа на строку заголовка, но ключ " +
                                            findings::QuoteForMessage(key) +
                                            " неизвестен: она читается как запись"});
                }
                // dataStart is not moved, so this line stays the first record.
                break;
            }
        }
        // A line break is CRLF, a lone CR or a lone LF, each taken as one break.
        pos = end;
        if (pos < text.size() && text[pos] == u'\r') {
            ++pos;
        }
        if (pos < text.size() && text[pos] == u'\n') {
            ++pos;
        }
        // dataStart is set only after a line is accepted. For a text made only of header lines it
        // ends at text.size().
        settings.dataStart = pos;
    }
    return settings;
}

std::vector<int> ColumnsNamedAside(std::u16string_view names, char16_t separator)
{
    std::vector<int> columns;
    int column = 1;
    // Every piece between separators counts as a column, even an empty one. For example,
    // "front,,deck" with ',' returns {3}.
    for (std::size_t start = 0;; ++column) {
        const std::size_t end = names.find(separator, start);
        // On the last piece end is npos and substr takes the rest of names. Each piece is trimmed
        // and matched in any ASCII case.
        if (isOneOf(TrimSpaces(names.substr(start, end - start)), kAsideColumnNames)) {
            columns.push_back(column);
        }
        if (end == std::u16string_view::npos) {
            break;
        }
        start = end + 1;
    }
    return columns;
}

} // namespace reading
