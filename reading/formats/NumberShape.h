// SPDX-License-Identifier: MIT
#pragma once

#include "NumberFormatCode.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace reading {

// The digits a number shows in a shape, rounded as the sheet rounds them.
struct NumberDigits {
    std::string integer;  // without leading zeros: none for 0
    std::string fraction; // a digit for each decimal placeholder
    int power = 0;        // the exponent, when the shape has one
    std::size_t kept = 0; // the decimals shown: a trailing 0 under # or ? is not
};

// What a number section asks of the number, read off its tokens: the placeholders before the
// point, after it and in the exponent, whether thousands are grouped, and the scale that its
// percents and scaling commas put on the number.
struct NumberShape {
    explicit NumberShape(const std::vector<FormatToken>& tokens);

    // x times 100 for each %, over 1000 for each scaling comma; nullopt past a double's range.
    std::optional<double> Scaled(double x) const;
    // The digits of a scaled x ≥ 0.
    NumberDigits Digits(double x) const;
    // "#.##" shows 5 as "5", without the point.
    bool PointShown(const NumberDigits& digits) const;

    std::vector<Placeholder> whole;
    std::vector<Placeholder> decimals;
    int exponentZeros = 0;
    bool exponent = false;
    bool grouping = false;
    int percents = 0;
    int scales = 0;

private:
    bool engineering() const;
    std::size_t mantissaDigits() const;
    int powerOf(double x) const;
};

} // namespace reading
