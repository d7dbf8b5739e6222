// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string_view>

namespace reading {

// The character a named HTML entity such as "amp" or "nbsp" stands for (name without & and ;).
std::optional<char32_t> NamedEntity(std::string_view name);

} // namespace reading
