// SPDX-License-Identifier: MIT
#include "NumberShape.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <tuple>
#include <utility>

namespace reading {
namespace {

enum class Part { Whole, Decimals, Exponent };

// x ≥ 0 rounded half up to `decimals` places on its 15 significant digits, as a sheet rounds
// what it shows: the integer digits (none for 0) and exactly `decimals` digits after the point.
std::pair<std::string, std::string> decimalDigits(double x, std::size_t decimals)
{
    char buffer[64];
    // Scientific form with 14 decimals gives 15 significant digits as d.dddddddddddddde±XX, with a
    // sign always written after the e.
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific, 14);
    const std::string_view text(
        buffer, error == std::errc() ? static_cast<std::size_t>(end - buffer) : std::size_t{0});
    const std::size_t e = text.find('e');
    // No e means the conversion failed: the number then has no integer digits and only zeros after
    // the point.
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
    // For 0.00123 the exponent is -3 and the point stands at -2, so two zeros go before the
    // digits: fraction 00123….
    if (point <= 0) {
        fraction = std::string(static_cast<std::size_t>(-point), '0') + digits;
    } else if (static_cast<std::size_t>(point) >= digits.size()) {
        whole = digits + std::string(static_cast<std::size_t>(point) - digits.size(), '0');
    } else {
        whole = digits.substr(0, static_cast<std::size_t>(point));
        fraction = digits.substr(static_cast<std::size_t>(point));
    }
    // Rounding is half up on the 15-digit text: 2.675, held as a double just below it, reads
    // 2.67500000000000 and shows 2.68 with two places.
    const bool up = fraction.size() > decimals && fraction[decimals] >= '5';
    fraction.resize(decimals, '0');
    if (up) {
        std::string all = whole + fraction;
        std::size_t at = all.size();
        // The carry runs through the nines: 9.996 to two places gives 999, every digit turns to 0
        // and a 1 is put in front, giving 10.00.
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
    // Leading zeros are dropped, all of them for 0, whose integer is then empty; min keeps npos
    // from reaching erase.
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    return {whole, fraction};
}

} // namespace

NumberShape::NumberShape(const std::vector<FormatToken>& tokens)
{
    Part part = Part::Whole;
    for (const FormatToken& t : tokens) {
        switch (t.kind) {
        case TokenKind::Digit:
            if (part == Part::Whole) {
                whole.push_back(t.placeholder);
            } else if (part == Part::Decimals) {
                decimals.push_back(t.placeholder);
            } else if (t.placeholder == Placeholder::Zero) {
                ++exponentZeros;
            }
            break;
        case TokenKind::Point:
            part = part == Part::Whole ? Part::Decimals : part;
            break;
        case TokenKind::Exponent:
            part = Part::Exponent;
            exponent = true;
            break;
        case TokenKind::Percent:
            ++percents;
            break;
        case TokenKind::Comma:
            grouping = grouping || t.comma == CommaRole::Thousands;
            scales += t.comma == CommaRole::Scale ? 1 : 0;
            break;
        default:
            break;
        }
    }
}

std::optional<double> NumberShape::Scaled(double x) const
{
    for (int i = 0; i < percents; ++i) {
        x *= 100;
    }
    for (int i = 0; i < scales; ++i) {
        x /= 1000;
    }
    return std::isfinite(x) ? std::optional(x) : std::nullopt; // a percentage of 1e307
}

NumberDigits NumberShape::Digits(double x) const
{
    NumberDigits digits;
    digits.power = exponent ? powerOf(x) : 0;
    std::tie(digits.integer, digits.fraction) =
        decimalDigits(x / std::pow(10.0, digits.power), decimals.size());
    // Rounding can add an integer digit: 9.96 in 0.0E+0 rounds to 10.0, so the power rises by 1
    // (by the placeholder count in engineering form) and the digits are taken again, giving
    // 1.0E+1.
    if (exponent && digits.integer.size() > mantissaDigits()) {
        digits.power += engineering() ? static_cast<int>(whole.size()) : 1; // 9.99 rounded to 10.0
        std::tie(digits.integer, digits.fraction) =
            decimalDigits(x / std::pow(10.0, digits.power), decimals.size());
    }
    digits.kept = digits.fraction.size();
    // For 0.0# and 1.5 the fraction 50 keeps 1 digit, because its 0 is under #; a 0 under a 0
    // placeholder stops the trimming.
    while (digits.kept > 0 && digits.fraction[digits.kept - 1] == '0' &&
           decimals[digits.kept - 1] != Placeholder::Zero) {
        --digits.kept;
    }
    return digits;
}

// ##0.0E+0: the exponent a multiple of the integer placeholders.
bool NumberShape::engineering() const
{
    return whole.size() > 1 && whole[0] == Placeholder::Hash;
}

// The integer digits the mantissa shows: as many as its zeros, or in engineering form up to the
// placeholders.
std::size_t NumberShape::mantissaDigits() const
{
    if (engineering()) {
        return whole.size();
    }
    const auto zeros = std::count(whole.begin(), whole.end(), Placeholder::Zero);
    return std::max<std::size_t>(1, static_cast<std::size_t>(zeros));
}

int NumberShape::powerOf(double x) const
{
    // Zero has no logarithm, so its power is 0.
    const int power = x == 0 ? 0 : static_cast<int>(std::floor(std::log10(x)));
    if (!engineering()) {
        // The mantissa keeps as many integer digits as the code has zeros: 12345 in 00.0E+0 gets
        // power 4 - 1 = 3 and shows 12.3E+3.
        return power - (static_cast<int>(mantissaDigits()) - 1);
    }
    const int places = static_cast<int>(whole.size());
    // The power is rounded down to a multiple of the placeholder count, and for negative powers
    // the offset makes the division round toward minus infinity: with ##0, power 4 gives 3 and
    // power -1 gives -3, so 0.5 has mantissa 500.
    return (power >= 0 ? power / places : (power - places + 1) / places) * places;
}

bool NumberShape::PointShown(const NumberDigits& digits) const
{
    // A 0 or ? placeholder always shows the point; under # alone the point shows only with a kept
    // digit.
    return digits.kept > 0 || std::any_of(decimals.begin(), decimals.end(),
                                          [](Placeholder d) { return d != Placeholder::Hash; });
}

} // namespace reading
