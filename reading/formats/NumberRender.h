// SPDX-License-Identifier: MIT
#pragma once

#include "NumberFormatCode.h"

#include <optional>
#include <string>

namespace reading {

// x ≥ 0 as a number section shows it; nullopt where a number cannot be shown so (a date's
// letters in it, a percentage past a double).
std::optional<std::string> RenderNumber(const FormatSection& section, double x);

// The general form: 15 significant digits, as a sheet keeps a number, so that
// 0.30000000000000004 shows as 0.3; from 10^15 and below 10^-4 in scientific form, 1E+20.
std::string RenderGeneral(double x);

} // namespace reading
