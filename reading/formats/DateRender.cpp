// SPDX-License-Identifier: MIT
#include "DateRender.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace reading {
namespace {

namespace chrono = std::chrono;

constexpr std::array<std::string_view, 12> kMonths = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<std::string_view, 7> kDays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                   "Thursday", "Friday", "Saturday"};

// The day numbered 0. In the 1900 system it holds from 1 March 1900 on: before it the sheet
// counts 29 February 1900, which never was, as Lotus 1-2-3 did.
constexpr chrono::sys_days dayZero(bool date1904)
{
    return date1904 ? chrono::sys_days{chrono::year{1904} / chrono::January / 1}
                    : chrono::sys_days{chrono::year{1899} / chrono::December / 30};
}

// The date a sheet shows for a day number.
chrono::year_month_day dateOf(std::int64_t day, bool date1904)
{
    const chrono::sys_days counted = dayZero(date1904) + chrono::days{day};
    if (date1904 || day > 60) {
        return chrono::year_month_day{counted};
    }
    if (day == 60) {
        return chrono::year{1900} / chrono::February / 29;
    }
    if (day == 0) {
        return chrono::year{1900} / chrono::January / chrono::day{0}; // "0 January 1900"
    }
    return chrono::year_month_day{counted + chrono::days{1}};
}

std::string padded(std::int64_t value, int width)
{
    std::string text = std::to_string(value);
    if (static_cast<int>(text.size()) < width) {
        text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
    }
    return text;
}

// Decimals of seconds: the longest run of placeholders after a point, at most 3.
int secondDecimals(const std::vector<FormatToken>& tokens)
{
    int decimals = 0;
    for (auto t = tokens.begin(); t != tokens.end(); ++t) {
        if (t->kind == TokenKind::Point) {
            const auto run = std::find_if(t + 1, tokens.end(), [](const FormatToken& d) {
                return d.kind != TokenKind::Digit;
            });
            decimals =
                std::max(decimals, static_cast<int>(std::min<std::ptrdiff_t>(run - t - 1, 3)));
        }
    }
    return decimals;
}

// The moment a day number stands for, rounded to the section's decimals of seconds.
struct Moment {
    Moment(double x, bool date1904, int decimals)
    {
        std::int64_t scale = 1;
        for (int i = 0; i < decimals; ++i) {
            scale *= 10;
        }
        const std::int64_t perDay = 86400 * scale;
        const auto units = static_cast<std::int64_t>(std::llround(x * static_cast<double>(perDay)));
        days = units / perDay;
        const std::int64_t inDay = units % perDay;
        fraction = padded(inDay % scale, decimals);
        time = chrono::hh_mm_ss<chrono::seconds>(chrono::seconds{inDay / scale});
        date = dateOf(days, date1904);
        weekday = chrono::weekday{dayZero(date1904) + chrono::days{days}};
    }

    std::int64_t days = 0;
    std::string fraction; // of the second
    chrono::hh_mm_ss<chrono::seconds> time;
    chrono::year_month_day date;
    chrono::weekday weekday;
};

// A month's or day's name: its first three letters (mmm, ddd), the whole (mmmm, dddd), or its
// first letter (mmmmm, months only).
std::string named(std::string_view name, int count, bool initial)
{
    return std::string(count == 3               ? name.substr(0, 3)
                       : count == 4 || !initial ? name
                                                : name.substr(0, 1));
}

// Lays out the parts of the moment in the order of the section's tokens.
class DateLayout {
public:
    DateLayout(const FormatSection& section, const Moment& moment)
        : moment_(moment), english_(section.english),
          twelve_(std::any_of(section.tokens.begin(), section.tokens.end(),
                              [](const FormatToken& t) { return t.kind == TokenKind::AmPm; }))
    {}

    // False for a token that has no place in a date or for a name this cannot give.
    bool Put(const FormatToken& t);
    // After a point, the decimals of the second, as many as its placeholders.
    void PutFraction(std::size_t placeholders)
    {
        out_ += std::string_view(moment_.fraction).substr(0, placeholders);
    }
    std::string Text() && { return std::move(out_); }

private:
    bool datePart(const FormatToken& t);
    void elapsed(const FormatToken& t);
    void amPm(const FormatToken& t);

    const Moment& moment_;
    bool english_;
    bool twelve_;
    std::string out_;
};

bool DateLayout::Put(const FormatToken& t)
{
    switch (t.kind) {
    case TokenKind::DatePart:
        return datePart(t);
    case TokenKind::Elapsed:
        elapsed(t);
        return true;
    case TokenKind::AmPm:
        amPm(t);
        return true;
    case TokenKind::Point:
        out_ += '.';
        return true;
    case TokenKind::Digit:
        out_ += static_cast<char>(t.placeholder);
        return true;
    case TokenKind::Comma:
        out_ += ',';
        return true;
    case TokenKind::Percent:
        out_ += '%';
        return true;
    case TokenKind::Literal:
        out_ += t.text;
        return true;
    case TokenKind::GeneralForm:
    case TokenKind::Exponent:
        break;
    }
    return false;
}

bool DateLayout::datePart(const FormatToken& t)
{
    const chrono::year_month_day& date = moment_.date;
    const std::int64_t hour = moment_.time.hours().count();
    const bool name = t.count > 2 && (t.unit == DateUnit::Month || t.unit == DateUnit::Day);
    if (name && !english_) {
        return false;
    }
    switch (t.unit) {
    case DateUnit::Year:
        out_ += t.count <= 2 ? padded(static_cast<int>(date.year()) % 100, 2)
                             : padded(static_cast<int>(date.year()), 4);
        break;
    case DateUnit::Month:
        out_ += name ? named(kMonths[static_cast<unsigned>(date.month()) - 1], t.count, true)
                     : padded(static_cast<unsigned>(date.month()), t.count);
        break;
    case DateUnit::Day:
        out_ += name ? named(kDays[moment_.weekday.c_encoding()], t.count, false)
                     : padded(static_cast<unsigned>(date.day()), t.count);
        break;
    case DateUnit::Hour:
        out_ += padded(twelve_ ? (hour % 12 == 0 ? 12 : hour % 12) : hour, std::min(t.count, 2));
        break;
    case DateUnit::Minute:
        out_ += padded(moment_.time.minutes().count(), t.count);
        break;
    case DateUnit::Second:
        out_ += padded(moment_.time.seconds().count(), std::min(t.count, 2));
        break;
    }
    return true;
}

// [h], [m], [s]: the whole time in that unit, days included.
void DateLayout::elapsed(const FormatToken& t)
{
    const auto hours = moment_.days * 24 + moment_.time.hours().count();
    const auto minutes = hours * 60 + moment_.time.minutes().count();
    const auto seconds = minutes * 60 + moment_.time.seconds().count();
    out_ += padded(t.unit == DateUnit::Hour     ? hours
                   : t.unit == DateUnit::Minute ? minutes
                                                : seconds,
                   t.count);
}

// AM/PM or A/P, in the case written.
void DateLayout::amPm(const FormatToken& t)
{
    const bool morning = moment_.time.hours().count() < 12;
    const std::size_t half = t.text.size() == 5 ? 2 : 1;
    out_ += std::string_view(t.text).substr(morning ? 0 : half + 1, half);
}

// Reads `width` digits at `at` into value, moving on past them.
bool digits(std::string_view text, std::size_t& at, std::size_t width, int& value)
{
    if (text.size() < at + width) {
        return false;
    }
    const char* begin = text.data() + at;
    const auto [end, error] = std::from_chars(begin, begin + width, value);
    at += width;
    return error == std::errc() && end == begin + width && *begin != '-' && *begin != '+';
}

// Reads `separator` then `width` digits.
bool field(std::string_view text, std::size_t& at, char separator, std::size_t width, int& value)
{
    if (at >= text.size() || text[at] != separator) {
        return false;
    }
    ++at;
    return digits(text, at, width, value);
}

// After the time: decimals of the second, then Z or an offset from UTC in minutes.
bool secondsAndZone(std::string_view text, std::size_t at, double& fraction, int& offset)
{
    if (at < text.size() && (text[at] == '.' || text[at] == ',')) {
        double scale = 1;
        for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
            scale /= 10;
            fraction += (text[at] - '0') * scale;
        }
    }
    if (at == text.size() || text.substr(at) == "Z") {
        return true;
    }
    int hours = 0;
    int minutes = 0;
    const char sign = text[at];
    std::size_t next = at + 1;
    if ((sign != '+' && sign != '-') || !digits(text, next, 2, hours) ||
        (next < text.size() && !field(text, next, ':', 2, minutes)) || next != text.size()) {
        return false;
    }
    offset = (sign == '-' ? -1 : 1) * (hours * 60 + minutes);
    return true;
}

} // namespace

std::optional<double> IsoDateDays(std::string_view iso, bool date1904)
{
    std::size_t at = 0;
    int year = 0;
    int month = 0;
    int day = 0;
    if (!digits(iso, at, 4, year) || !field(iso, at, '-', 2, month) ||
        !field(iso, at, '-', 2, day)) {
        return std::nullopt;
    }
    const chrono::year_month_day date{chrono::year{year},
                                      chrono::month{static_cast<unsigned>(month)},
                                      chrono::day{static_cast<unsigned>(day)}};
    if (!date.ok()) {
        return std::nullopt;
    }
    int hour = 0;
    int minute = 0;
    int second = 0;
    double fraction = 0;
    int offset = 0;
    if (at < iso.size()) {
        if ((iso[at] != 'T' && iso[at] != ' ') || !digits(iso, ++at, 2, hour) ||
            !field(iso, at, ':', 2, minute) ||
            (at < iso.size() && iso[at] == ':' && !field(iso, at, ':', 2, second)) ||
            !secondsAndZone(iso, at, fraction, offset) || hour > 23 || minute > 59 || second > 59) {
            return std::nullopt;
        }
    }
    // A time with an offset is shown in UTC, as Calc shows it (SheetJS writes UTC with a Z).
    const std::int64_t minutes = hour * 60 + minute - offset;
    const chrono::sys_days utcDay = chrono::sys_days{date} + chrono::days{minutes < 0       ? -1
                                                                          : minutes >= 1440 ? 1
                                                                                            : 0};
    const std::int64_t minuteOfDay = (minutes % 1440 + 1440) % 1440;
    std::int64_t days = (utcDay - dayZero(date1904)).count();
    // Before 1 March 1900 the 1900 system counts one day less: it has a 29 February 1900.
    if (!date1904 && days <= 60) {
        --days;
    }
    if (days < (date1904 ? 0 : 1)) {
        return std::nullopt;
    }
    return static_cast<double>(days) +
           (static_cast<double>(minuteOfDay) * 60.0 + second + fraction) / 86400.0;
}

std::optional<std::string> RenderDate(const FormatSection& section, double x, bool date1904)
{
    // After 23:59:59 on 31 December 9999 a sheet shows ###.
    const auto last =
        (chrono::sys_days{chrono::year{9999} / chrono::December / 31} - dayZero(date1904)).count();
    if (x > static_cast<double>(last) + 0.999994) {
        return std::nullopt;
    }
    const std::vector<FormatToken>& tokens = section.tokens;
    const Moment moment(x, date1904, secondDecimals(tokens));
    DateLayout layout(section, moment);
    for (auto t = tokens.begin(); t != tokens.end(); ++t) {
        if (!layout.Put(*t)) {
            return std::nullopt;
        }
        if (t->kind == TokenKind::Point) {
            const auto run = std::find_if(t + 1, tokens.end(), [](const FormatToken& d) {
                return d.kind != TokenKind::Digit;
            });
            layout.PutFraction(static_cast<std::size_t>(run - t - 1));
            t = run - 1;
        }
    }
    return std::move(layout).Text();
}

} // namespace reading
