// SPDX-License-Identifier: MIT
#pragma once

#include "NumberFormatCode.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace reading {

// A number format of an Office Open XML workbook ("0.00", "0%", "dd\.mm\.yyyy",
// "#,##0\ [$₽-419]"): a workbook keeps a cell's number and its format, never the text shown, so
// the text is made here. A point stands before the decimals and a comma between thousands, as
// the format code writes them.
class XlsxNumberFormat {
public:
    explicit XlsxNumberFormat(std::string_view code);

    // The format of a built-in id (below 164) that a workbook uses without writing it out; an
    // id whose look depends on the reader's country (currencies, East Asian dates) has none.
    // The short date (14) is the day first, as in Russia.
    static std::optional<std::string_view> BuiltIn(unsigned id);
    // A built-in id without a format here: it shows nothing, and is named by its number.
    static XlsxNumberFormat Unknown(unsigned id);

    // The number as the format shows it; nullopt for what this does not repeat: fractions,
    // conditions, the system's own date formats, names of months and days in a language other
    // than English, a date outside 1900-9999.
    std::optional<std::string> Show(double value, bool date1904) const;

    const std::string& Code() const { return code_; }

    // 15 significant digits, as a sheet keeps a number: 0.30000000000000004 shows as 0.3, and
    // 1e20 as 1E+20.
    static std::string General(double value);

private:
    std::string code_;
    std::vector<FormatSection> sections_;
};

} // namespace reading
