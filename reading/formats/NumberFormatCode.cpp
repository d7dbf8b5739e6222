// SPDX-License-Identifier: MIT
#include "NumberFormatCode.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace reading {
namespace {

// Excel takes no longer code; a longer one would cost its length on every cell.
constexpr std::size_t kLongestCode = 255;

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool startsWithWord(std::string_view text, std::string_view word)
{
    return text.size() >= word.size() && std::equal(word.begin(), word.end(), text.begin(),
                                                    [](char w, char t) { return lower(t) == w; });
}

std::size_t codePointLength(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return std::min(length, text.size() - at);
}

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
    std::size_t End() const { return at_; }

private:
    // Each reads the token at the reader's place if it is one of its own, and says whether it did.
    bool quoted();
    bool escaped();
    bool bracketed();
    bool word();
    bool single();
    bool datePart();
    void character();

    void locale(std::string_view inside);
    FormatToken& add(TokenKind kind, std::size_t length);
    void literal(std::string_view text);

    std::string_view code_;
    std::size_t at_;
    FormatSection section_;
    bool slash_ = false;
};

FormatSection SectionReader::Read()
{
    while (at_ < code_.size() && code_[at_] != ';') {
        if (!(quoted() || escaped() || bracketed() || word() || single() || datePart())) {
            character();
        }
    }
    const bool digits =
        std::any_of(section_.tokens.begin(), section_.tokens.end(),
                    [](const FormatToken& t) { return t.kind == TokenKind::Digit; });
    if (slash_ && digits && !section_.date) {
        section_.supported = false; // a fraction, # ?/?
    }
    return section_;
}

bool SectionReader::quoted()
{
    if (code_[at_] != '"') {
        return false;
    }
    const std::size_t close = code_.find('"', at_ + 1);
    const std::size_t end = close == std::string_view::npos ? code_.size() : close;
    literal(code_.substr(at_ + 1, end - at_ - 1));
    at_ = std::min(end + 1, code_.size());
    return true;
}

// \x is x; _x is a space as wide as x; *x fills the column with x, which text cannot.
bool SectionReader::escaped()
{
    const char c = code_[at_];
    if (c != '\\' && c != '_' && c != '*') {
        return false;
    }
    const std::size_t n = at_ + 1 < code_.size() ? codePointLength(code_, at_ + 1) : 0;
    if (c == '\\') {
        literal(code_.substr(at_ + 1, n));
    } else if (c == '_' && n > 0) {
        literal(" ");
    }
    at_ += 1 + n;
    return true;
}

// What [...] holds: a colour (not shown in text), a currency with its locale ([$₽-419]), a
// locale alone ([$-419]), elapsed time ([h]:mm), or a condition ([>100]), which is not repeated.
bool SectionReader::bracketed()
{
    if (code_[at_] != '[') {
        return false;
    }
    const std::size_t close = code_.find(']', at_);
    if (close == std::string_view::npos) {
        section_.supported = false;
        at_ = code_.size();
        return true;
    }
    const std::string_view inside = code_.substr(at_ + 1, close - at_ - 1);
    at_ = close + 1;
    const char first = inside.empty() ? 0 : lower(inside[0]);
    static constexpr std::array<std::string_view, 9> kColours = {
        "black", "blue", "cyan", "green", "magenta", "red", "white", "yellow", "color"};
    if (inside.starts_with('$')) {
        locale(inside);
    } else if ((first == 'h' || first == 'm' || first == 's') &&
               std::all_of(inside.begin(), inside.end(),
                           [first](char c) { return lower(c) == first; })) {
        section_.date = true;
        FormatToken& token = add(TokenKind::Elapsed, 0);
        token.unit = first == 'h'   ? DateUnit::Hour
                     : first == 'm' ? DateUnit::Minute
                                    : DateUnit::Second;
        token.count = static_cast<int>(inside.size());
    } else if (std::none_of(kColours.begin(), kColours.end(), [inside](std::string_view colour) {
                   return startsWithWord(inside, colour);
               })) {
        section_.supported = false;
    }
    return true;
}

// General, AM/PM, A/P and E+ or E-, in either case.
bool SectionReader::word()
{
    const std::string_view rest = code_.substr(at_);
    if (startsWithWord(rest, "general")) {
        add(TokenKind::GeneralForm, 7);
        return true;
    }
    for (const std::string_view amPm : {"am/pm", "a/p"}) {
        if (startsWithWord(rest, amPm)) {
            section_.date = true;
            add(TokenKind::AmPm, amPm.size()).text = rest.substr(0, amPm.size());
            return true;
        }
    }
    if (lower(rest[0]) == 'e' && rest.size() > 1 && (rest[1] == '+' || rest[1] == '-')) {
        add(TokenKind::Exponent, 2).exponentPlus = rest[1] == '+';
        return true;
    }
    return false;
}

// The characters that are a token by themselves.
bool SectionReader::single()
{
    const char c = code_[at_];
    TokenKind kind = TokenKind::Digit;
    switch (c) {
    case '0':
    case '#':
    case '?':
        add(kind, 1).placeholder = Placeholder{c};
        return true;
    case '@':
        kind = TokenKind::GeneralForm;
        break;
    case '.':
        kind = TokenKind::Point;
        break;
    case ',':
        kind = TokenKind::Comma;
        break;
    case '%':
        kind = TokenKind::Percent;
        break;
    default:
        return false;
    }
    add(kind, 1);
    return true;
}

// A run of one of y m d h s, in either case.
bool SectionReader::datePart()
{
    const char letter = lower(code_[at_]);
    if (std::string_view("ymdhs").find(letter) == std::string_view::npos) {
        return false;
    }
    std::size_t n = 1;
    while (at_ + n < code_.size() && lower(code_[at_ + n]) == letter) {
        ++n;
    }
    section_.date = true;
    FormatToken& token = add(TokenKind::DatePart, n);
    token.unit = unitOf(letter);
    token.count = static_cast<int>(n);
    return true;
}

void SectionReader::locale(std::string_view inside)
{
    const std::size_t dash = inside.find('-');
    literal(inside.substr(1, dash == std::string_view::npos ? dash : dash - 1));
    if (dash == std::string_view::npos) {
        return;
    }
    const std::string_view id = inside.substr(dash + 1);
    unsigned number = 0;
    const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), number, 16);
    // F800 and F400 are the system's long date and time, which depend on the reader.
    if (error != std::errc() || end != id.data() + id.size() || number == 0xF800 ||
        number == 0xF400) {
        section_.supported = false;
        return;
    }
    section_.english = number == 0 || (number & 0x3FF) == 0x09;
}

void SectionReader::character()
{
    slash_ = slash_ || code_[at_] == '/';
    const std::size_t n = codePointLength(code_, at_);
    literal(code_.substr(at_, n));
    at_ += n;
}

FormatToken& SectionReader::add(TokenKind kind, std::size_t length)
{
    at_ += length;
    FormatToken& token = section_.tokens.emplace_back();
    token.kind = kind;
    return token;
}

void SectionReader::literal(std::string_view text)
{
    std::vector<FormatToken>& tokens = section_.tokens;
    if (!tokens.empty() && tokens.back().kind == TokenKind::Literal) {
        tokens.back().text += text;
    } else {
        tokens.emplace_back().text = text;
    }
}

bool isTime(const FormatToken& t)
{
    return t.kind == TokenKind::DatePart || t.kind == TokenKind::Elapsed;
}

// Minutes are an m or mm next to hours or seconds; every other m is the month.
void markMinutes(std::vector<FormatToken>& tokens)
{
    for (auto token = tokens.begin(); token != tokens.end(); ++token) {
        if (token->kind != TokenKind::DatePart || token->unit != DateUnit::Month ||
            token->count > 2) {
            continue;
        }
        const auto before = std::find_if(std::make_reverse_iterator(token), tokens.rend(), isTime);
        const auto after = std::find_if(token + 1, tokens.end(), isTime);
        if ((before != tokens.rend() && before->unit == DateUnit::Hour) ||
            (after != tokens.end() && after->unit == DateUnit::Second)) {
            token->unit = DateUnit::Minute;
        }
    }
}

// Between integer placeholders a comma groups thousands; right after a placeholder (or after
// such a comma) and before none it divides by 1000.
CommaRole roleOf(const std::vector<FormatToken>& tokens, std::size_t k, bool groups)
{
    const bool before = k + 1 < tokens.size() && tokens[k + 1].kind == TokenKind::Digit;
    if (groups && before) {
        return CommaRole::Thousands;
    }
    const bool after = k > 0 && (tokens[k - 1].kind == TokenKind::Digit ||
                                 tokens[k - 1].comma == CommaRole::Scale);
    return after && !before ? CommaRole::Scale : CommaRole::Literal;
}

void markCommas(std::vector<FormatToken>& tokens)
{
    bool inWhole = true;      // before the point and the exponent
    bool wholeDigits = false; // an integer placeholder so far
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        const TokenKind kind = tokens[k].kind;
        inWhole = inWhole && kind != TokenKind::Point && kind != TokenKind::Exponent;
        wholeDigits = wholeDigits || (inWhole && kind == TokenKind::Digit);
        if (kind == TokenKind::Comma) {
            tokens[k].comma = roleOf(tokens, k, inWhole && wholeDigits);
        }
    }
}

} // namespace

std::vector<FormatSection> ParseFormatCode(std::string_view code)
{
    if (code.size() > kLongestCode) {
        std::vector<FormatSection> sections(1);
        sections[0].supported = false;
        return sections;
    }
    std::vector<FormatSection> sections;
    std::size_t at = 0;
    do {
        SectionReader reader(code, at);
        sections.push_back(reader.Read());
        at = reader.End();
    } while (at++ < code.size());
    for (FormatSection& section : sections) {
        markMinutes(section.tokens);
        if (!section.date) {
            markCommas(section.tokens);
        }
    }
    return sections;
}

} // namespace reading
