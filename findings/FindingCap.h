// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace findings {

// Findings of one kind past this many in a file are counted in one line rather than kept or
// printed: a file can hold one every few bytes (five million short lines, 52 million "& ").
constexpr std::size_t kShownOfAKind = 100;

// The line that stands for `count` findings of a kind past the first kShownOfAKind, placed where
// the first of them is: "и ещё 199900 таких же находок (KIND), здесь и ниже: показаны первые 100".
std::string MoreOfAKind(std::size_t count, std::string_view kind);

} // namespace findings
