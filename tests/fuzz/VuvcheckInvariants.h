// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace fuzzing {

// Feeds bytes through the checker: it must store exactly what the trainer stores, and its TSV
// export, read back by the excel-tab rules, must give those cards again. Returns what went
// wrong, or empty text.
std::string CheckVuvcheckInvariants(std::string_view bytes);

} // namespace fuzzing
