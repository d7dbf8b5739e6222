// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>

namespace findings {

// What the trainer's label and button make of an '&' in a side: they read it as an accelerator
// mark, so only "&&" shows one '&'.
enum class AmpersandKind {
    Doubled,   // "&&": one '&' shown
    Reference, // "&amp;", "&#1071;": not decoded, and the '&' underlines the next character
    Lone,      // any other: not shown, and underlines the next character
};

struct Ampersand {
    AmpersandKind kind;
    std::size_t length; // the units it and what goes with it take: where to go on
};

// The '&' at i of a text ending at end; at(j) is the character at unit j. Only ASCII is looked
// at past the '&', so a unit is a character here whatever the encoding.
template <typename At> Ampersand ReadAmpersand(At at, std::size_t i, std::size_t end)
{
    if (i + 1 < end && at(i + 1) == U'&') {
        return {AmpersandKind::Doubled, 2};
    }
    std::size_t j = i + 1;
    if (j < end && at(j) == U'#') {
        ++j;
    }
    const std::size_t nameStart = j;
    while (j < end) {
        const char32_t c = at(j);
        if (!((c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'))) {
            break;
        }
        ++j;
    }
    if (j > nameStart && j < end && at(j) == U';') {
        return {AmpersandKind::Reference, j - i + 1};
    }
    return {AmpersandKind::Lone, 1};
}

// The finding for an '&' that is not doubled; quotedReference is the reference as quoted.
std::string AmpersandMessage(AmpersandKind kind, const std::string& quotedReference = {});

} // namespace findings
