// SPDX-License-Identifier: MIT
#pragma once

#include "findings/Finding.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace reading {

// The rules every side of a card passes, whether it was read from a list or typed in the maker.
enum class SideRule { LoneSurrogate, LessThan, EmptySide, MixedScript };

struct SideFinding {
    SideRule rule = SideRule::EmptySide;
    findings::Severity severity = findings::Severity::Warning;
    std::size_t at = 0;  // the unit of the side's text it stands at; an empty side's is 0
    std::string message; // UTF-8; what to do about it each program says in its own words
    int side = 0;        // 0 the first, 1 the second, for a card's findings
};

struct SideRules {
    std::optional<char16_t> replaceLt; // the stand-in for '<'; without it a '<' is an error
};

// Checks one side's text (the window's form: '&' single) and appends its findings to found.
// Gives the text to write, in room when it had to change, or nothing when the side cannot be
// written as it stands: the findings then say why.
std::optional<std::u16string_view> CheckSide(std::u16string_view text, const SideRules& rules,
                                             std::u16string& room, std::vector<SideFinding>& found);

// What a list read would say of one card, as vuvmake says it: the first side's findings, then,
// if the first can be written, the second's. A card of two blank sides is no card, as a blank
// line is none, and has none.
struct CardFindings {
    std::vector<SideFinding> found;
    bool writable = true;
};
CardFindings CheckCard(std::u16string_view first, std::u16string_view second,
                       const SideRules& rules = {});

// Spaces and tabs only, or nothing: what a spreadsheet writes for an empty cell.
bool BlankText(std::u16string_view text);

// Why a '<' is refused, without the remedy, which each program words itself.
inline constexpr std::string_view kLessThanMessage =
    "знак «<» в стороне: тренажёр обрезал бы её здесь";

// "первая сторона «кот» уже была в строке 3": side 0 or 1, its text (UTF-8) and where the
// earlier one stands, as the caller names places ("в строке 3", "(Лист1!A3)").
std::string RepeatMessage(int side, std::string_view text, std::string_view earlier);

// "и ещё 5 повторов сторон, которые уже были выше".
std::string MoreRepeatsMessage(std::size_t count);

} // namespace reading
