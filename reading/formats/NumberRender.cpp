// SPDX-License-Identifier: MIT
#include "NumberRender.h"

#include "NumberShape.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace reading {
namespace {

// Lays the digits out in the order of the section's tokens.
class NumberLayout {
public:
    // Holds references to shape and digits, so both must outlive the layout, as the locals of
    // RenderNumber do; x is the already scaled number, which a General or @ token writes in
    // general form.
    NumberLayout(const NumberShape& shape, const NumberDigits& digits, double x)
        : shape_(shape), digits_(digits), x_(x)
    {}

    // False for a token that has no place in a number.
    bool Put(const FormatToken& t);
    // Callable only on an rvalue, since it moves the text out.
    std::string Text() && { return std::move(out_); }

private:
    void wholeDigit(Placeholder placeholder);
    void decimalDigit(Placeholder placeholder);
    void point();
    void exponent(bool plus);
    void grouped(char digit, std::size_t position);

    enum class Part { Whole, Decimals, Exponent };

    const NumberShape& shape_;
    const NumberDigits& digits_;
    double x_;
    Part part_ = Part::Whole;
    std::size_t wholeAt_ = 0;
    std::size_t decimalAt_ = 0;
    std::string out_;
};

bool NumberLayout::Put(const FormatToken& t)
{
    switch (t.kind) {
    case TokenKind::Digit:
        if (part_ == Part::Whole) {
            wholeDigit(t.placeholder);
        } else if (part_ == Part::Decimals) {
            decimalDigit(t.placeholder);
        } // the exponent's placeholders are written with its sign
        return true;
    case TokenKind::Point:
        point();
        return true;
    case TokenKind::Comma:
        // Thousands and scaling commas write nothing here: grouped() inserts the group separators,
        // and the scale was put on x before the digits were taken.
        out_ += t.comma == CommaRole::Literal ? "," : "";
        return true;
    case TokenKind::Percent:
        out_ += '%';
        return true;
    case TokenKind::Exponent:
        exponent(t.exponentPlus);
        return true;
    case TokenKind::GeneralForm:
        out_ += RenderGeneral(x_);
        return true;
    case TokenKind::Literal:
        out_ += t.text;
        return true;
    // A date or time letter in a number section makes Put return false, so RenderNumber gives
    // nullopt.
    case TokenKind::DatePart:
    case TokenKind::Elapsed:
    case TokenKind::AmPm:
        break;
    }
    return false;
}

// The first integer placeholder takes every digit beyond the placeholders' count.
void NumberLayout::wholeDigit(Placeholder placeholder)
{
    const std::string& integer = digits_.integer;
    // With #,##0 there are 4 placeholders, so the first stands at position 3; for 1234567 it
    // writes 1,234, and the next three write 5, 6 and 7, giving 1,234,567.
    const std::size_t position = shape_.whole.size() - 1 - wholeAt_; // from the right
    if (wholeAt_ == 0 && integer.size() > position) {
        for (std::size_t d = 0; d < integer.size() - position; ++d) {
            grouped(integer[d], integer.size() - 1 - d);
        }
    } else if (integer.size() > position) {
        grouped(integer[integer.size() - 1 - position], position);
    } else if (placeholder == Placeholder::Zero) {
        grouped('0', position);
    } else if (placeholder == Placeholder::Space) {
        out_ += ' ';
    }
    ++wholeAt_;
}

void NumberLayout::decimalDigit(Placeholder placeholder)
{
    if (decimalAt_ < digits_.kept) {
        out_ += digits_.fraction[decimalAt_];
    } else if (placeholder != Placeholder::Hash) {
        out_ += placeholder == Placeholder::Space ? ' ' : '0';
    }
    ++decimalAt_;
}

void NumberLayout::point()
{
    // A second point, or one after the exponent, is shown as it is.
    if (part_ != Part::Whole) {
        out_ += '.';
        return;
    }
    if (shape_.whole.empty()) {
        out_ += digits_.integer; // ".00" still shows the integer
    }
    if (shape_.PointShown(digits_)) {
        out_ += '.';
    }
    part_ = Part::Decimals;
}

void NumberLayout::exponent(bool plus)
{
    // Without integer placeholders the integer digits are written here, unless a point already
    // wrote them.
    if (shape_.whole.empty() && part_ == Part::Whole) {
        out_ += digits_.integer;
    }
    const int power = digits_.power;
    // An E- code shows no sign for a positive exponent. With two exponent zeros, a power of -3
    // gives E-03.
    out_ += power < 0 ? "E-" : plus ? "E+" : "E";
    std::string magnitude = std::to_string(power < 0 ? -static_cast<long>(power) : power);
    const auto width = static_cast<std::size_t>(shape_.exponentZeros);
    out_ += std::string(width > magnitude.size() ? width - magnitude.size() : 0, '0') + magnitude;
    part_ = Part::Exponent;
}

// A digit at `position` from the right of the integer, with the thousands comma after it.
void NumberLayout::grouped(char digit, std::size_t position)
{
    out_ += digit;
    // A comma follows every third digit counted from the right, never the last digit: position 3
    // in 1234 gives 1,234.
    if (shape_.grouping && position > 0 && position % 3 == 0) {
        out_ += ',';
    }
}

} // namespace

std::optional<std::string> RenderNumber(const FormatSection& section, double x)
{
    const NumberShape shape(section.tokens);
    const std::optional<double> scaled = shape.Scaled(x);
    if (!scaled) {
        return std::nullopt;
    }
    const NumberDigits digits = shape.Digits(*scaled);
    NumberLayout layout(shape, digits, *scaled);
    for (const FormatToken& t : section.tokens) {
        if (!layout.Put(t)) {
            return std::nullopt;
        }
    }
    return std::move(layout).Text();
}

std::string RenderGeneral(double x)
{
    char buffer[64];
    // With precision 15 the general format picks fixed or scientific form as printf's %g does, and
    // it drops trailing zeros.
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general, 15);
    // A failed conversion gives empty text.
    std::string text = error == std::errc() ? std::string(buffer, end) : std::string();
    std::replace(text.begin(), text.end(), 'e', 'E'); // 1E+20, as Excel writes it
    return text;
}

} // namespace reading
