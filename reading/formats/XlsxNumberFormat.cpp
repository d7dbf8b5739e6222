// SPDX-License-Identifier: MIT
#include "XlsxNumberFormat.h"

#include "DateRender.h"
#include "NumberRender.h"

#include <cmath>

namespace reading {

// Both the code and its parsed sections are kept: Code names the format in refusals, and Show
// renders through the sections.
XlsxNumberFormat::XlsxNumberFormat(std::string_view code)
    : code_(code), sections_(ParseFormatCode(code))
{}

// The format is parsed from an empty code, then given the name "№ id" for messages. Its first
// section is marked unsupported, so Show gives nullopt for any value that uses it.
XlsxNumberFormat XlsxNumberFormat::Unknown(unsigned id)
{
    XlsxNumberFormat format("");
    format.code_ = "№ " + std::to_string(id);
    format.sections_[0].supported = false;
    return format;
}

std::optional<std::string_view> XlsxNumberFormat::BuiltIn(unsigned id)
{
    // Ids left out, such as 5 to 8, return nullopt.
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
    return RenderGeneral(value);
}

std::optional<std::string> XlsxNumberFormat::Show(double value, bool date1904) const
{
    // NaN and infinities have no rendering.
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    // Sections: positive (and all), negative, zero; a fourth is for text.
    const FormatSection* section = &sections_[0];
    bool minus = false;
    double x = value;
    // With a negative section, the absolute value goes through it, and the section writes its own
    // sign or brackets. For example, -5 under "#,##0.00;(#,##0.00)" renders 5 through the second
    // section. With one section, a minus is prefixed further down.
    if (value < 0 && sections_.size() >= 2) {
        section = &sections_[1];
        x = -value;
    } else if (value < 0) {
        minus = true;
        x = -value;
    } else if (value == 0 && sections_.size() >= 3) {
        // Zero uses the third section only when there are at least three.
        section = &sections_[2];
    }
    if (!section->supported) {
        return std::nullopt;
    }
    if (section->date) {
        // A negative value under a date section that is the only section has no rendering.
        return minus ? std::nullopt : RenderDate(*section, x, date1904);
    }
    std::optional<std::string> shown = RenderNumber(*section, x);
    // A number that rounds to zero shows no minus, as in LibreOffice.
    if (shown && minus && shown != RenderNumber(*section, 0)) {
        shown->insert(0, "-");
    }
    return shown;
}

} // namespace reading
