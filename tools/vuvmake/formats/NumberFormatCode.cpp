// SPDX-License-Identifier: MIT
#include "NumberFormatCode.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace vuvmake {
namespace {

// Excel takes no longer code; a longer one would cost its length on every cell.
constexpr std::size_t kLongestCode = 255;

// ASCII-only lowering: bytes of multi-byte UTF-8 characters are all at or above 0x80 and pass
// through unchanged, so case-insensitive matching never alters non-ASCII text.
char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Only `text` is lowered, so `word` must be written in lower case. "General" matches "general",
// but a word given as "AM" would never match.
bool startsWithWord(std::string_view text, std::string_view word)
{
    return text.size() >= word.size() && std::equal(word.begin(), word.end(), text.begin(),
                                                    [](char w, char t) { return lower(t) == w; });
}

// Length from the lead byte; a stray continuation byte counts as 1. It is clipped to what remains,
// so a sequence cut off at the end of the code is never read past.
std::size_t codePointLength(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return std::min(length, text.size() - at);
}

// 'm' always gives Month here. markMinutes turns it into Minute later, and bracket sets Minute
// itself. 's' and any other letter give Second.
DateUnit unitOf(char letter)
{
    switch (letter) {
    case 'y':
        return DateUnit::Year;
    case 'm':
        return DateUnit::Month;
    case 'd':
        return DateUnit::Day;
    case 'h':
        return DateUnit::Hour;
    default:
        return DateUnit::Second;
    }
}

// Reads one section: from where it starts to its ';' or the end of the code.
class SectionReader {
public:
    SectionReader(std::string_view code, std::size_t at) : code_(code), at_(at) {}

    FormatSection Read();
    // After Read, the offset of the ';' that ended the section, or the code's size.
    std::size_t End() const { return at_; }

private:
    void token();
    void quoted();
    void escaped();
    void bracket(std::string_view inside);
    void locale(std::string_view inside);
    void datePart(char letter);
    void character();
    FormatToken& add(TokenKind kind, std::size_t length);
    void literal(std::string_view text);

    std::string_view code_;
    std::size_t at_;
    FormatSection section_;
    // Set by any '/' read as a plain character, but not one inside quotes, escapes or am/pm.
    bool slash_ = false;
};

FormatSection SectionReader::Read()
{
    // Every token() call moves at_ forward by at least one byte, so this loop always ends.
    while (at_ < code_.size() && code_[at_] != ';') {
        token();
    }
    const bool digits =
        std::any_of(section_.tokens.begin(), section_.tokens.end(),
                    [](const FormatToken& t) { return t.kind == TokenKind::Digit; });
    // Date sections are excluded, so "d/m/yy" stays supported while "# ?/?" does not.
    if (slash_ && digits && !section_.date) {
        section_.supported = false; // a fraction, # ?/?
    }
    return section_;
}

void SectionReader::token()
{
    const std::string_view rest = code_.substr(at_);
    // Lowered, so "E+", "YYYY" and "GENERAL" are matched like their lower-case forms.
    const char c = lower(rest[0]);
    switch (c) {
    case '"':
        return quoted();
    case '\\':
    case '_':
    case '*':
        return escaped();
    case '[': {
        // The ']' is searched past any ';', so a ';' inside brackets does not end the section. An
        // unclosed '[' consumes the whole rest of the code, so no further sections are read.
        const std::size_t close = rest.find(']');
        if (close == std::string_view::npos) {
            section_.supported = false;
            at_ = code_.size();
            return;
        }
        // at_ moves past ']' first, because the Elapsed token that bracket may add has length 0.
        at_ += close + 1;
        return bracket(rest.substr(1, close - 1));
    }
    case '@':
        add(TokenKind::GeneralForm, 1);
        return;
    case '0':
    case '#':
    case '?':
        add(TokenKind::Digit, 1).placeholder = Placeholder{c};
        return;
    case '.':
        add(TokenKind::Point, 1);
        return;
    case ',':
        add(TokenKind::Comma, 1);
        return;
    case '%':
        add(TokenKind::Percent, 1);
        return;
    case 'y':
    case 'm':
    case 'd':
    case 'h':
    case 's':
        return datePart(c);
    case 'g':
        if (startsWithWord(rest, "general")) {
            add(TokenKind::GeneralForm, 7);
            return;
        }
        break;
    case 'a':
        // The token keeps the original spelling, e.g. "AM/PM". Its '/' never sets slash_.
        for (const std::string_view word : {"am/pm", "a/p"}) {
            if (startsWithWord(rest, word)) {
                section_.date = true;
                add(TokenKind::AmPm, word.size()).text = rest.substr(0, word.size());
                return;
            }
        }
        break;
    case 'e':
        // An 'e' without a sign falls through and becomes literal text.
        if (rest.size() > 1 && (rest[1] == '+' || rest[1] == '-')) {
            add(TokenKind::Exponent, 2).exponentPlus = rest[1] == '+';
            return;
        }
        break;
    default:
        break;
    }
    // Anything unmatched, such as a 'g' not starting "general", becomes literal text.
    character();
}

void SectionReader::quoted()
{
    // An unclosed quote runs to the end of the whole code, any later ';' included, so later
    // sections are lost.
    const std::size_t close = code_.find('"', at_ + 1);
    const std::size_t end = close == std::string_view::npos ? code_.size() : close;
    literal(code_.substr(at_ + 1, end - at_ - 1));
    at_ = std::min(end + 1, code_.size());
}

// \x is x; _x is a space as wide as x; *x fills the column with x, which text cannot.
void SectionReader::escaped()
{
    const char c = code_[at_];
    // n is the byte length of the escaped character, or 0 when the escape is the last byte.
    const std::size_t n = at_ + 1 < code_.size() ? codePointLength(code_, at_ + 1) : 0;
    if (c == '\\') {
        literal(code_.substr(at_ + 1, n));
    } else if (c == '_' && n > 0) {
        literal(" ");
    }
    // Skips the escape and its character. '*' thus adds nothing, and a final '_' adds no space.
    at_ += 1 + n;
}

// What [...] holds: a colour (not shown in text), a currency with its locale ([$₽-419]), a
// locale alone ([$-419]), elapsed time ([h]:mm), or a condition ([>100]), which is not repeated.
void SectionReader::bracket(std::string_view inside)
{
    if (inside.starts_with('$')) {
        return locale(inside);
    }
    const char first = inside.empty() ? 0 : lower(inside[0]);
    // Example: "[hh]" gives Elapsed Hour with count 2. "[mm]" is set to Minute directly, since
    // unitOf would give Month. "[hm]" fails the all-same test.
    if ((first == 'h' || first == 'm' || first == 's') &&
        std::all_of(inside.begin(), inside.end(), [first](char c) { return lower(c) == first; })) {
        section_.date = true;
        FormatToken& token = add(TokenKind::Elapsed, 0);
        token.unit = first == 'm' ? DateUnit::Minute : unitOf(first);
        token.count = static_cast<int>(inside.size());
        return;
    }
    // Matched as prefixes of the lowered text, so "[Red]" and "[Color10]" pass. Conditions such as
    // "[>100]" and an empty "[]" match none and mark the section unsupported.
    static constexpr std::array<std::string_view, 9> kColours = {
        "black", "blue", "cyan", "green", "magenta", "red", "white", "yellow", "color"};
    if (std::none_of(kColours.begin(), kColours.end(), [inside](std::string_view colour) {
            return startsWithWord(inside, colour);
        })) {
        section_.supported = false;
    }
}

void SectionReader::locale(std::string_view inside)
{
    // Example: "$₽-419" has its dash at byte 4 ("₽" is 3 bytes), so the literal is bytes 1–3, "₽".
    // Without a dash, everything after '$' is literal.
    const std::size_t dash = inside.find('-');
    literal(inside.substr(1, dash == std::string_view::npos ? dash : dash - 1));
    if (dash == std::string_view::npos) {
        return;
    }
    const std::string_view id = inside.substr(dash + 1);
    unsigned number = 0;
    // Parsed as hex: "419" gives 0x419. An empty or partly numeric id fails the full-length check.
    const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), number, 16);
    // F800 and F400 are the system's long date and time, which depend on the reader.
    if (error != std::errc() || end != id.data() + id.size() || number == 0xF800 ||
        number == 0xF400) {
        section_.supported = false;
        return;
    }
    // The low ten bits decide: 0x409 & 0x3FF = 0x009 gives true, 0x419 gives 0x019 and false, and
    // 0 gives true. Without a dash this line is never reached.
    section_.english = number == 0 || (number & 0x3FF) == 0x09;
}

void SectionReader::datePart(char letter)
{
    std::size_t n = 1;
    // Counts the run of the same letter in any case: "yyyy" gives 4 and "Mm" gives 2.
    while (at_ + n < code_.size() && lower(code_[at_ + n]) == letter) {
        ++n;
    }
    section_.date = true;
    FormatToken& token = add(TokenKind::DatePart, n);
    token.unit = unitOf(letter);
    token.count = static_cast<int>(n);
}

void SectionReader::character()
{
    slash_ = slash_ || code_[at_] == '/';
    const std::size_t n = codePointLength(code_, at_);
    literal(code_.substr(at_, n));
    at_ += n;
}

// Advances before adding. The returned reference lasts only until the next token is added.
FormatToken& SectionReader::add(TokenKind kind, std::size_t length)
{
    at_ += length;
    FormatToken& token = section_.tokens.emplace_back();
    token.kind = kind;
    return token;
}

// Adjacent literal pieces merge into one token, e.g. a quoted text followed by an escaped
// character.
void SectionReader::literal(std::string_view text)
{
    std::vector<FormatToken>& tokens = section_.tokens;
    if (!tokens.empty() && tokens.back().kind == TokenKind::Literal) {
        tokens.back().text += text;
    } else {
        tokens.emplace_back().text = text;
    }
}

// Elapsed tokens count, so in "[h]:mm" the mm sits next to an hour.
bool isTime(const FormatToken& t)
{
    return t.kind == TokenKind::DatePart || t.kind == TokenKind::Elapsed;
}

// Minutes are an m or mm next to hours or seconds; every other m is the month.
void markMinutes(std::vector<FormatToken>& tokens)
{
    // Only "m" and "mm" are candidates; "mmm" stays a month. In "d-mm-yy" the nearest time tokens
    // are Day and Year, so mm stays Month; in "hh:mm" and "mm:ss" it becomes Minute.
    for (auto token = tokens.begin(); token != tokens.end(); ++token) {
        if (token->kind != TokenKind::DatePart || token->unit != DateUnit::Month ||
            token->count > 2) {
            continue;
        }
        // The reverse iterator built from `token` starts at the element before it.
        const auto before = std::find_if(std::make_reverse_iterator(token), tokens.rend(), isTime);
        const auto after = std::find_if(token + 1, tokens.end(), isTime);
        if ((before != tokens.rend() && before->unit == DateUnit::Hour) ||
            (after != tokens.end() && after->unit == DateUnit::Second)) {
            token->unit = DateUnit::Minute;
        }
    }
}

// A comma before an integer placeholder, once one has been written, groups thousands; one
// right after a placeholder (or after such a comma) and before none divides by 1000.
void markCommas(std::vector<FormatToken>& tokens)
{
    // inWhole stays true until a point or exponent. wholeDigits records that a placeholder was
    // seen in the integer part.
    bool inWhole = true;
    bool wholeDigits = false;
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        FormatToken& t = tokens[k];
        if (t.kind == TokenKind::Digit) {
            wholeDigits = wholeDigits || inWhole;
        } else if (t.kind == TokenKind::Point || t.kind == TokenKind::Exponent) {
            inWhole = false;
        } else if (t.kind == TokenKind::Comma) {
            const FormatToken* previous = k > 0 ? &tokens[k - 1] : nullptr;
            const bool after = previous != nullptr && (previous->kind == TokenKind::Digit ||
                                                       previous->comma == CommaRole::Scale);
            const bool before = k + 1 < tokens.size() && tokens[k + 1].kind == TokenKind::Digit;
            // "#,##0": the comma has '#' on both sides inside the integer part, so Thousands.
            // "0,,": the first comma follows a digit with no digit after, so Scale; the second
            // follows a Scale comma, so Scale too. A leading ",#" gets neither role.
            if (inWhole && before && wholeDigits) {
                t.comma = CommaRole::Thousands;
            } else if (after && !before) {
                t.comma = CommaRole::Scale;
            }
        }
    }
}

} // namespace

// Over 255 bytes, a single unsupported section is returned and nothing is parsed.
std::vector<FormatSection> ParseFormatCode(std::string_view code)
{
    if (code.size() > kLongestCode) {
        std::vector<FormatSection> sections(1);
        sections[0].supported = false;
        return sections;
    }
    std::vector<FormatSection> sections;
    std::size_t at = 0;
    // A do-while, so an empty code still gives one empty section. at++ steps over the ';', and
    // "0;" yields two sections, the second empty.
    do {
        SectionReader reader(code, at);
        sections.push_back(reader.Read());
        at = reader.End();
    } while (at++ < code.size());
    for (FormatSection& section : sections) {
        markMinutes(section.tokens);
        // Commas in date sections keep no role.
        if (!section.date) {
            markCommas(section.tokens);
        }
    }
    return sections;
}

} // namespace vuvmake
