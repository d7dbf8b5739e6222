// SPDX-License-Identifier: MIT
#pragma once

#include "NumberFormatCode.h"

#include <optional>
#include <string>

namespace reading {

// x ≥ 0, a count of days since the start of the workbook's date system (1900 or 1904), as a
// date or time section shows it; nullopt after 9999 and for names of months and days in a
// language other than English.
std::optional<std::string> RenderDate(const FormatSection& section, double x, bool date1904);

} // namespace reading
