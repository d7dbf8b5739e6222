// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace reading {

// The window turns "&x" into an underlined x and "&&" into "&": doubling every '&' makes it
// show the text as given.
std::u16string DoubleAmpersands(std::u16string_view text);

// Why a list name cannot stand in the list tag, if it cannot: the trainer ends the tag at the
// first '>', and the open button shows the name on one line.
std::optional<std::string> ListNameProblem(std::u16string_view name);

} // namespace reading
