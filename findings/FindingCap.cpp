// SPDX-License-Identifier: MIT
#include "FindingCap.h"

namespace findings {

// count is only the findings past those shown; the line also names the kind and how many were
// shown.
std::string MoreOfAKind(std::size_t count, std::string_view kind)
{
    std::string line = "и ещё " + std::to_string(count) + " таких же находок (";
    line += kind;
    line += "), здесь и ниже: показаны первые " + std::to_string(kShownOfAKind);
    return line;
}

} // namespace findings
