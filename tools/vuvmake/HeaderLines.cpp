// SPDX-License-Identifier: MIT
#include "HeaderLines.h"

#include "common/TerminalText.h"
#include "services/TextDecoding.h"

#include <array>
#include <string>
#include <utility>

namespace vuvmake {
namespace {

// Only A–Z are folded to lower case, and lower must already be lower case: "TAB" matches "tab",
// but letters outside ASCII must match exactly.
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

// Only spaces and tabs are stripped; other white space stays.
std::u16string_view trimmed(std::u16string_view text)
{
    while (!text.empty() && (text.front() == u' ' || text.front() == u'\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == u' ' || text.back() == u'\t')) {
        text.remove_suffix(1);
    }
    return text;
}

constexpr std::array<std::pair<std::u16string_view, char16_t>, 6> kSeparatorNames = {{
    {u"tab", u'\t'},
    {u"comma", u','},
    {u"semicolon", u';'},
    {u"pipe", u'|'},
    {u"space", u' '},
    {u"colon", u':'},
}};

// Names are matched after trimming, but a single character is taken untrimmed, so a value of one
// space means a space separator.
void readSeparator(std::u16string_view value, std::size_t offset, HeaderSettings& settings,
                   std::vector<Diagnostic>& problems)
{
    for (const auto& [name, separator] : kSeparatorNames) {
        if (equalsAsciiIgnoringCase(trimmed(value), name)) {
            settings.separator = separator;
            return;
        }
    }
    // A quote or a half of a surrogate pair cannot be a separator; an empty or longer value falls
    // through to the error.
    const bool usable =
        value.size() == 1 && value[0] != u'"' && !(value[0] >= 0xD800 && value[0] <= 0xDFFF);
    if (usable) {
        settings.separator = value[0];
        return;
    }
    // The names come from the table, so the message never lists fewer than are understood.
    std::string names;
    for (const auto& entry : kSeparatorNames) {
        names += (names.empty() ? "" : ", ") + platform::ToUtf8(entry.first);
    }
    // The error points at the start of the value, just after the colon.
    problems.push_back({offset, Severity::Error,
                        "разделитель " + tools::QuoteForMessage(value) +
                            " не подходит: нужен один знак, не кавычка, или одно из слов " +
                            names});
}

void readHtml(std::u16string_view value, std::size_t offset, HeaderSettings& settings,
              std::vector<Diagnostic>& problems)
{
    // Any value other than true or false, in any case, is an error, and the earlier setting is
    // kept.
    if (equalsAsciiIgnoringCase(trimmed(value), u"true")) {
        settings.html = true;
    } else if (equalsAsciiIgnoringCase(trimmed(value), u"false")) {
        settings.html = false;
    } else {
        problems.push_back({offset, Severity::Error,
                            "#html: ждёт true или false, а не " + tools::QuoteForMessage(value)});
    }
}

} // namespace

// Header lines are read while each line is empty or starts with '#'; the first other line ends
// them. Lines without a colon and unknown keys are passed over.
HeaderSettings ReadHeaderLines(std::u16string_view text, std::vector<Diagnostic>& problems)
{
    HeaderSettings settings;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find_first_of(u"\r\n", pos);
        if (end == std::u16string_view::npos) {
            end = text.size();
        }
        const std::u16string_view line = text.substr(pos, end - pos);
        if (!line.empty() && line[0] != u'#') {
            break;
        }
        const std::size_t colon = line.find(u':');
        if (!line.empty() && colon != std::u16string_view::npos) {
            // The key runs from after '#' to the first colon and is trimmed, so "# Separator :tab"
            // is understood.
            const std::u16string_view key = trimmed(line.substr(1, colon - 1));
            const std::u16string_view value = line.substr(colon + 1);
            // Offsets count UTF-16 units from the start of the whole text, not of the line.
            const std::size_t valueOffset = pos + colon + 1;
            if (equalsAsciiIgnoringCase(key, u"separator")) {
                readSeparator(value, valueOffset, settings, problems);
            } else if (equalsAsciiIgnoringCase(key, u"html")) {
                readHtml(value, valueOffset, settings, problems);
            }
        }
        // CRLF, a lone CR and a lone LF each end one line.
        pos = end;
        if (pos < text.size() && text[pos] == u'\r') {
            ++pos;
        }
        if (pos < text.size() && text[pos] == u'\n') {
            ++pos;
        }
        // dataStart moves past every consumed line, so it ends just after the last header line, or
        // stays 0 when the first line is already data.
        settings.dataStart = pos;
    }
    return settings;
}

} // namespace vuvmake
