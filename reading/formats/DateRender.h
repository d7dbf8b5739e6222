// SPDX-License-Identifier: MIT
#pragma once

#include "NumberFormatCode.h"

#include <optional>
#include <string>
#include <string_view>

namespace reading {

// x ≥ 0, a count of days since the start of the workbook's date system (1900 or 1904), as a
// date or time section shows it; nullopt after 9999 and for names of months and days in a
// language other than English.
std::optional<std::string> RenderDate(const FormatSection& section, double x, bool date1904);

// An ISO 8601 date, or date and time ("2024-03-15", "2024-03-15T13:45:00.000Z"), as the day count
// a sheet keeps for it, so that it is shown through the cell's format like any date; a time with
// an offset from UTC is taken to UTC, as Calc does. nullopt for text of another shape and for a
// date the workbook's date system cannot count (before 1900, or 1904).
std::optional<double> IsoDateDays(std::string_view iso, bool date1904);

} // namespace reading
