// SPDX-License-Identifier: MIT
#include "XlsxNumberFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <utility>

namespace reading {
namespace {

using Token = XlsxNumberFormat::Token;
using Section = XlsxNumberFormat::Section;

// Excel takes no longer code; a longer one would cost its length on every cell.
constexpr std::size_t kLongestCode = 255;

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool startsWithWord(std::string_view text, std::string_view word)
{
    if (text.size() < word.size()) {
        return false;
    }
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (lower(text[i]) != word[i]) {
            return false;
        }
    }
    return true;
}

std::size_t codePointLength(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return std::min(length, text.size() - at);
}

void literal(Section& section, std::string_view text)
{
    if (!section.tokens.empty() && section.tokens.back().kind == Token::Literal) {
        section.tokens.back().text += text;
    } else {
        section.tokens.push_back({Token::Literal, std::string(text)});
    }
}

// What [...] holds: a colour (not shown in text), a currency with its locale ([$₽-419]), a
// locale alone ([$-419]), elapsed time ([h]:mm), or a condition ([>100]), which is not repeated.
void bracket(Section& section, std::string_view inside)
{
    if (inside.starts_with('$')) {
        const std::size_t dash = inside.find('-');
        literal(section, inside.substr(1, dash == std::string_view::npos ? dash : dash - 1));
        if (dash == std::string_view::npos) {
            return;
        }
        const std::string_view locale = inside.substr(dash + 1);
        unsigned id = 0;
        const auto [end, error] =
            std::from_chars(locale.data(), locale.data() + locale.size(), id, 16);
        // F800 and F400 are the system's long date and time, which depend on the reader.
        if (error != std::errc() || end != locale.data() + locale.size() || id == 0xF800 ||
            id == 0xF400) {
            section.supported = false;
            return;
        }
        section.english = id == 0 || (id & 0x3FF) == 0x09;
        return;
    }
    const char first = inside.empty() ? 0 : lower(inside[0]);
    if ((first == 'h' || first == 'm' || first == 's') &&
        std::all_of(inside.begin(), inside.end(), [first](char c) { return lower(c) == first; })) {
        section.tokens.push_back({Token::Elapsed, "", first, static_cast<int>(inside.size())});
        section.date = true;
        return;
    }
    static constexpr std::array<std::string_view, 9> kColours = {
        "black", "blue", "cyan", "green", "magenta", "red", "white", "yellow", "color"};
    for (const std::string_view colour : kColours) {
        if (startsWithWord(inside, colour)) {
            return;
        }
    }
    section.supported = false;
}

// Minutes are an m next to hours or seconds; every other m is the month.
void markMinutes(Section& section)
{
    auto isTime = [&](std::size_t at) {
        const Token& t = section.tokens[at];
        return t.kind == Token::Date || t.kind == Token::Elapsed;
    };
    for (std::size_t k = 0; k < section.tokens.size(); ++k) {
        Token& token = section.tokens[k];
        if (token.kind != Token::Date || token.letter != 'm' || token.count > 2) {
            continue;
        }
        bool minute = false;
        for (std::size_t p = k; p-- > 0;) {
            if (isTime(p)) {
                minute = section.tokens[p].letter == 'h';
                break;
            }
        }
        for (std::size_t q = k + 1; q < section.tokens.size() && !minute; ++q) {
            if (isTime(q)) {
                minute = section.tokens[q].letter == 's';
                break;
            }
        }
        if (minute) {
            token.letter = 'n';
        }
    }
}

std::vector<Section> parse(std::string_view code)
{
    std::vector<Section> sections(1);
    bool slash = false;
    auto finish = [&] {
        Section& section = sections.back();
        const bool digits = std::any_of(section.tokens.begin(), section.tokens.end(),
                                        [](const Token& t) { return t.kind == Token::Digit; });
        if (slash && digits && !section.date) {
            section.supported = false; // a fraction, # ?/?
        }
        markMinutes(section);
        slash = false;
    };
    for (std::size_t i = 0; i < code.size();) {
        Section& section = sections.back();
        const char c = code[i];
        const char l = lower(c);
        const std::string_view rest = code.substr(i);
        if (c == ';') {
            finish();
            sections.emplace_back();
            ++i;
        } else if (c == '"') {
            const std::size_t close = code.find('"', i + 1);
            literal(section,
                    code.substr(i + 1, close == std::string_view::npos ? std::string_view::npos
                                                                       : close - i - 1));
            i = close == std::string_view::npos ? code.size() : close + 1;
        } else if (c == '\\' || c == '_' || c == '*') {
            // \x is x; _x is a space as wide as x; *x fills the column with x, which text
            // cannot.
            const std::size_t n = i + 1 < code.size() ? codePointLength(code, i + 1) : 0;
            if (c == '\\') {
                literal(section, code.substr(i + 1, n));
            } else if (c == '_' && n > 0) {
                literal(section, " ");
            }
            i += 1 + n;
        } else if (c == '[') {
            const std::size_t close = code.find(']', i);
            if (close == std::string_view::npos) {
                section.supported = false;
                break;
            }
            bracket(section, code.substr(i + 1, close - i - 1));
            i = close + 1;
        } else if (startsWithWord(rest, "general")) {
            section.tokens.push_back({Token::GeneralForm, ""});
            i += 7;
        } else if (c == '@') {
            section.tokens.push_back({Token::GeneralForm, ""});
            ++i;
        } else if (startsWithWord(rest, "am/pm") || startsWithWord(rest, "a/p")) {
            const std::size_t n = startsWithWord(rest, "am/pm") ? 5 : 3;
            section.tokens.push_back({Token::AmPm, std::string(rest.substr(0, n))});
            section.date = true;
            i += n;
        } else if (c == '0' || c == '#' || c == '?') {
            section.tokens.push_back({Token::Digit, "", c});
            ++i;
        } else if (c == '.') {
            section.tokens.push_back({Token::Point, ""});
            ++i;
        } else if (c == ',') {
            section.tokens.push_back({Token::Comma, ""});
            ++i;
        } else if (c == '%') {
            section.tokens.push_back({Token::Percent, ""});
            ++i;
        } else if (l == 'e' && rest.size() > 1 && (rest[1] == '+' || rest[1] == '-')) {
            section.tokens.push_back({Token::Exponent, std::string(1, rest[1])});
            i += 2;
        } else if (l == 'y' || l == 'm' || l == 'd' || l == 'h' || l == 's') {
            std::size_t n = 1;
            while (i + n < code.size() && lower(code[i + n]) == l) {
                ++n;
            }
            section.tokens.push_back({Token::Date, "", l, static_cast<int>(n)});
            section.date = true;
            i += n;
        } else {
            slash = slash || c == '/';
            const std::size_t n = codePointLength(code, i);
            literal(section, code.substr(i, n));
            i += n;
        }
    }
    finish();
    return sections;
}

// x ≥ 0 rounded half up to `decimals` places on its 15 significant digits, as a sheet rounds
// what it shows: the integer digits (none for 0) and exactly `decimals` digits after the point.
std::pair<std::string, std::string> decimalDigits(double x, std::size_t decimals)
{
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific, 14);
    const std::string_view text(
        buffer, error == std::errc() ? static_cast<std::size_t>(end - buffer) : std::size_t{0});
    const std::size_t e = text.find('e');
    if (e == std::string_view::npos) {
        return {"", std::string(decimals, '0')};
    }
    const std::string digits = std::string(1, text[0]) + std::string(text.substr(2, e - 2));
    int exponent = 0;
    std::from_chars(text.data() + e + 2, text.data() + text.size(), exponent);
    if (text[e + 1] == '-') {
        exponent = -exponent;
    }
    // digits is d.ddd… × 10^exponent: the point stands after exponent + 1 of them.
    const long point = exponent + 1L;
    std::string whole;
    std::string fraction;
    if (point <= 0) {
        fraction = std::string(static_cast<std::size_t>(-point), '0') + digits;
    } else if (static_cast<std::size_t>(point) >= digits.size()) {
        whole = digits + std::string(static_cast<std::size_t>(point) - digits.size(), '0');
    } else {
        whole = digits.substr(0, static_cast<std::size_t>(point));
        fraction = digits.substr(static_cast<std::size_t>(point));
    }
    const bool up = fraction.size() > decimals && fraction[decimals] >= '5';
    fraction.resize(decimals, '0');
    if (up) {
        std::string all = whole + fraction;
        std::size_t at = all.size();
        while (at > 0 && all[at - 1] == '9') {
            all[--at] = '0';
        }
        if (at == 0) {
            all.insert(all.begin(), '1');
        } else {
            ++all[at - 1];
        }
        whole = all.substr(0, all.size() - decimals);
        fraction = all.substr(all.size() - decimals);
    }
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    return {whole, fraction};
}

std::string padded(std::int64_t value, int width)
{
    std::string text = std::to_string(value);
    if (static_cast<int>(text.size()) < width) {
        text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
    }
    return text;
}

std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
    std::int64_t year;
    unsigned month;
    unsigned day;
};

Civil civilFromDays(std::int64_t z)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2), m, d};
}

// A serial day as the sheet shows it. The 1900 system counts 29 February 1900, which never
// was, as day 60, as Lotus 1-2-3 did; day 0 is "0 January 1900".
Civil serialDate(std::int64_t days, bool date1904)
{
    if (date1904) {
        return civilFromDays(daysFromCivil(1904, 1, 1) + days);
    }
    if (days == 0) {
        return {1900, 1, 0};
    }
    if (days == 60) {
        return {1900, 2, 29};
    }
    return civilFromDays(daysFromCivil(1899, 12, days < 60 ? 31 : 30) + days);
}

constexpr std::array<std::string_view, 12> kMonths = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<std::string_view, 7> kDays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                   "Thursday", "Friday", "Saturday"};

} // namespace

XlsxNumberFormat::XlsxNumberFormat(std::string_view code) : code_(code)
{
    sections_ = parse(code);
    if (code.size() > kLongestCode) {
        sections_.resize(1);
        sections_[0].supported = false;
    }
}

XlsxNumberFormat XlsxNumberFormat::Unknown(unsigned id)
{
    XlsxNumberFormat format("");
    format.code_ = "№ " + std::to_string(id);
    format.sections_[0].supported = false;
    return format;
}

std::optional<std::string_view> XlsxNumberFormat::BuiltIn(unsigned id)
{
    switch (id) {
    case 0:
        return "General";
    case 1:
        return "0";
    case 2:
        return "0.00";
    case 3:
        return "#,##0";
    case 4:
        return "#,##0.00";
    case 9:
        return "0%";
    case 10:
        return "0.00%";
    case 11:
        return "0.00E+00";
    case 12:
        return "# ?/?";
    case 13:
        return "# ?\?/??";
    case 14:
        return "dd.mm.yyyy";
    case 15:
        return "d-mmm-yy";
    case 16:
        return "d-mmm";
    case 17:
        return "mmm-yy";
    case 18:
        return "h:mm AM/PM";
    case 19:
        return "h:mm:ss AM/PM";
    case 20:
        return "h:mm";
    case 21:
        return "h:mm:ss";
    case 22:
        return "dd.mm.yyyy h:mm";
    case 37:
        return "#,##0 ;(#,##0)";
    case 38:
        return "#,##0 ;[Red](#,##0)";
    case 39:
        return "#,##0.00;(#,##0.00)";
    case 40:
        return "#,##0.00;[Red](#,##0.00)";
    case 45:
        return "mm:ss";
    case 46:
        return "[h]:mm:ss";
    case 47:
        return "mmss.0";
    case 48:
        return "##0.0E+0";
    case 49:
        return "@";
    default:
        return std::nullopt;
    }
}

std::string XlsxNumberFormat::General(double value)
{
    char buffer[64];
    const auto [out, problem] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return problem == std::errc() ? std::string(buffer, out) : std::string();
}

std::optional<std::string> XlsxNumberFormat::Show(double value, bool date1904) const
{
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    // Sections: positive (and all), negative, zero; a fourth is for text.
    const Section* section = &sections_[0];
    bool minus = false;
    double x = value;
    if (value < 0 && sections_.size() >= 2) {
        section = &sections_[1];
        x = -value;
    } else if (value < 0) {
        minus = true;
        x = -value;
    } else if (value == 0 && sections_.size() >= 3) {
        section = &sections_[2];
    }
    if (!section->supported) {
        return std::nullopt;
    }
    if (section->date) {
        return minus ? std::nullopt : date(*section, x, date1904);
    }
    std::optional<std::string> shown = number(*section, x);
    // A number that rounds to zero shows no minus, as in LibreOffice.
    if (shown && minus && shown != number(*section, 0)) {
        shown->insert(0, "-");
    }
    return shown;
}

std::optional<std::string> XlsxNumberFormat::number(const Section& section, double x) const
{
    const std::vector<Token>& tokens = section.tokens;
    // The shape: placeholders of the integer, the decimals and the exponent; what each comma
    // does (between integer placeholders: thousands; after the last one: a scale by 1000).
    enum class Part { Whole, Decimals, Exponent };
    std::vector<char> whole;
    std::vector<char> decimals;
    int exponentZeros = 0;
    int percents = 0;
    int scales = 0;
    bool grouping = false;
    bool exponent = false;
    std::vector<char> commaRole(tokens.size(), 'l'); // l literal, g grouping, s scale
    Part part = Part::Whole;
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        const Token& t = tokens[k];
        if (t.kind == Token::Digit) {
            if (part == Part::Whole) {
                whole.push_back(t.letter);
            } else if (part == Part::Decimals) {
                decimals.push_back(t.letter);
            } else if (t.letter == '0') {
                ++exponentZeros;
            }
        } else if (t.kind == Token::Point && part == Part::Whole) {
            part = Part::Decimals;
        } else if (t.kind == Token::Percent) {
            ++percents;
        } else if (t.kind == Token::Exponent) {
            part = Part::Exponent;
            exponent = true;
        } else if (t.kind == Token::Comma) {
            const bool after =
                k > 0 && (tokens[k - 1].kind == Token::Digit ||
                          (tokens[k - 1].kind == Token::Comma && commaRole[k - 1] == 's'));
            const bool before = k + 1 < tokens.size() && tokens[k + 1].kind == Token::Digit;
            if (part == Part::Whole && before && !whole.empty()) {
                commaRole[k] = 'g';
                grouping = true;
            } else if (after && !before) {
                commaRole[k] = 's';
                ++scales;
            }
        }
    }
    for (int i = 0; i < percents; ++i) {
        x *= 100;
    }
    for (int i = 0; i < scales; ++i) {
        x /= 1000;
    }
    if (!std::isfinite(x)) { // a percentage of 1e307
        return std::nullopt;
    }

    int power = 0;
    std::pair<std::string, std::string> digits;
    if (exponent) {
        // The integer digits the mantissa shows: as many as its zeros, or a multiple of the
        // placeholders in engineering form (##0.0E+0).
        const int places = static_cast<int>(whole.size());
        const int zeros =
            std::max<int>(1, static_cast<int>(std::count(whole.begin(), whole.end(), '0')));
        const bool engineering = places > 1 && whole[0] == '#';
        auto exponentOf = [&](double v) {
            int e = v == 0 ? 0 : static_cast<int>(std::floor(std::log10(v)));
            if (engineering) {
                e = (e >= 0 ? e / places : (e - places + 1) / places) * places;
            } else {
                e -= zeros - 1;
            }
            return e;
        };
        power = exponentOf(x);
        digits = decimalDigits(x / std::pow(10.0, power), decimals.size());
        const std::size_t limit =
            engineering ? static_cast<std::size_t>(places) : static_cast<std::size_t>(zeros);
        if (digits.first.size() > limit) { // 9.99 rounded to 10.0
            power += engineering ? places : 1;
            digits = decimalDigits(x / std::pow(10.0, power), decimals.size());
        }
    } else {
        digits = decimalDigits(x, decimals.size());
    }
    const std::string& integer = digits.first;
    const std::string& fraction = digits.second;

    // Decimals kept: a trailing 0 under # is dropped, under ? it is a space.
    std::size_t kept = fraction.size();
    while (kept > 0 && fraction[kept - 1] == '0' && decimals[kept - 1] != '0') {
        --kept;
    }

    // "#.##" shows 5 as "5", without the point.
    const bool pointShown =
        kept > 0 || std::any_of(decimals.begin(), decimals.end(), [](char d) { return d != '#'; });

    std::string out;
    const std::size_t n = whole.size();
    std::size_t wholeAt = 0;
    std::size_t decimalAt = 0;
    // A digit at `position` from the right of the integer, with the thousands comma after it.
    auto put = [&](char digit, std::size_t position) {
        out += digit;
        if (grouping && position > 0 && position % 3 == 0) {
            out += ',';
        }
    };
    part = Part::Whole;
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        const Token& t = tokens[k];
        switch (t.kind) {
        case Token::Digit:
            if (part == Part::Whole) {
                const std::size_t position = n - 1 - wholeAt;
                if (wholeAt == 0 && integer.size() > position) {
                    for (std::size_t d = 0; d < integer.size() - position; ++d) {
                        put(integer[d], integer.size() - 1 - d);
                    }
                } else if (integer.size() > position) {
                    put(integer[integer.size() - 1 - position], position);
                } else if (t.letter == '0') {
                    put('0', position);
                } else if (t.letter == '?') {
                    out += ' ';
                }
                ++wholeAt;
            } else if (part == Part::Decimals) {
                if (decimalAt < kept) {
                    out += fraction[decimalAt];
                } else if (t.letter == '?') {
                    out += ' ';
                } else if (t.letter == '0') {
                    out += '0';
                }
                ++decimalAt;
            } // the exponent's placeholders are written with its sign
            break;
        case Token::Point:
            if (part == Part::Whole) {
                if (n == 0) {
                    out += integer; // ".00" still shows the integer
                }
                if (pointShown) {
                    out += '.';
                }
                part = Part::Decimals;
            } else {
                out += '.';
            }
            break;
        case Token::Comma:
            if (commaRole[k] == 'l') {
                out += ',';
            }
            break;
        case Token::Percent:
            out += '%';
            break;
        case Token::Exponent: {
            if (n == 0 && part == Part::Whole) {
                out += integer;
            }
            out += 'E';
            if (power < 0) {
                out += '-';
            } else if (t.text == "+") {
                out += '+';
            }
            out += padded(power < 0 ? -power : power, exponentZeros);
            part = Part::Exponent;
            break;
        }
        case Token::GeneralForm:
            out += General(x);
            break;
        case Token::Literal:
            out += t.text;
            break;
        case Token::Date:
        case Token::Elapsed:
        case Token::AmPm:
            return std::nullopt;
        }
    }
    return out;
}

std::optional<std::string> XlsxNumberFormat::date(const Section& section, double x,
                                                  bool date1904) const
{
    const std::vector<Token>& tokens = section.tokens;
    if (x > 2958465.999994) { // after 31 December 9999 a sheet shows ###
        return std::nullopt;
    }
    // Decimals of seconds: the run of 0 after a point.
    int secondDecimals = 0;
    for (std::size_t k = 0; k + 1 < tokens.size(); ++k) {
        if (tokens[k].kind == Token::Point) {
            std::size_t run = 0;
            while (k + 1 + run < tokens.size() && tokens[k + 1 + run].kind == Token::Digit) {
                ++run;
            }
            secondDecimals =
                std::max(secondDecimals, static_cast<int>(std::min<std::size_t>(run, 3)));
        }
    }
    std::int64_t scale = 1;
    for (int i = 0; i < secondDecimals; ++i) {
        scale *= 10;
    }
    const std::int64_t perDay = 86400 * scale;
    const auto units = static_cast<std::int64_t>(std::llround(x * static_cast<double>(perDay)));
    const std::int64_t days = units / perDay;
    const std::int64_t inDay = units % perDay;
    const std::int64_t seconds = inDay / scale;
    const std::int64_t hour = seconds / 3600;
    const std::int64_t minute = seconds / 60 % 60;
    const std::int64_t second = seconds % 60;
    const Civil civil = serialDate(days, date1904);
    const std::int64_t weekday = ((date1904 ? days + 1462 : days) + 6) % 7;
    const bool twelve = std::any_of(tokens.begin(), tokens.end(),
                                    [](const Token& t) { return t.kind == Token::AmPm; });

    std::string out;
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        const Token& t = tokens[k];
        switch (t.kind) {
        case Token::Date:
            switch (t.letter) {
            case 'y':
                out += t.count <= 2 ? padded(civil.year % 100, 2) : padded(civil.year, 4);
                break;
            case 'm':
                if (t.count <= 2) {
                    out += padded(civil.month, t.count);
                } else if (!section.english) {
                    return std::nullopt;
                } else {
                    const std::string_view name = kMonths[civil.month - 1];
                    out += t.count == 3   ? name.substr(0, 3)
                           : t.count == 4 ? name
                                          : name.substr(0, 1);
                }
                break;
            case 'n':
                out += padded(minute, t.count);
                break;
            case 'd':
                if (t.count <= 2) {
                    out += padded(civil.day, t.count);
                } else if (!section.english) {
                    return std::nullopt;
                } else {
                    const std::string_view name = kDays[static_cast<std::size_t>(weekday)];
                    out += t.count == 3 ? name.substr(0, 3) : name;
                }
                break;
            case 'h':
                out +=
                    padded(twelve ? (hour % 12 == 0 ? 12 : hour % 12) : hour, std::min(t.count, 2));
                break;
            case 's':
                out += padded(second, std::min(t.count, 2));
                break;
            }
            break;
        case Token::Elapsed: {
            const std::int64_t total = t.letter == 'h'   ? days * 24 + hour
                                       : t.letter == 'm' ? (days * 24 + hour) * 60 + minute
                                                         : days * 86400 + seconds;
            out += padded(total, t.count);
            break;
        }
        case Token::AmPm: {
            const bool morning = hour < 12;
            if (t.text.size() == 5) {
                out += morning ? t.text.substr(0, 2) : t.text.substr(3, 2);
            } else {
                out += morning ? t.text.substr(0, 1) : t.text.substr(2, 1);
            }
            break;
        }
        case Token::Point:
            out += '.';
            if (k + 1 < tokens.size() && tokens[k + 1].kind == Token::Digit) {
                std::string fraction = padded(inDay % scale, secondDecimals);
                std::size_t run = 0;
                while (k + 1 < tokens.size() && tokens[k + 1].kind == Token::Digit) {
                    ++k;
                    ++run;
                }
                out += fraction.substr(0, std::min(run, fraction.size()));
            }
            break;
        case Token::Digit:
            out += t.letter;
            break;
        case Token::Comma:
            out += ',';
            break;
        case Token::Percent:
            out += '%';
            break;
        case Token::Literal:
            out += t.text;
            break;
        case Token::GeneralForm:
        case Token::Exponent:
            return std::nullopt;
        }
    }
    return out;
}

} // namespace reading
