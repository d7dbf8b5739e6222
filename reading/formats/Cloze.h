// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace reading {

// A closed cloze deletion as Anki writes it: {{c1::text}}, {{c2::text::hint}} or {{c1,2::text}}
// for a deletion of two cards. Positions are in the text it was found in.
struct ClozeDeletion {
    static constexpr std::size_t kNoHint = std::u16string_view::npos;

    std::size_t open = 0;       // its "{{c"
    std::size_t textStart = 0;  // past "{{c1::"
    std::size_t hint = kNoHint; // the first "::" of its own text, outside deletions inside it
    std::size_t close = 0;      // its "}}"
    std::vector<int> numbers;

    std::size_t TextEnd() const { return hint == kNoHint ? close : hint; }
};

// Every closed deletion of the text, paired as brackets are, in the order they open; a deletion
// inside another follows it. One never closed is text, its opening included, as Anki shows it.
std::vector<ClozeDeletion> ClozeDeletions(std::u16string_view text);

// One card of a cloze note: the text with that number's deletions shown as [...] (or [hint]) and
// the others' text shown, and the deleted text (several deletions of the number joined by ", ").
struct ClozeCard {
    int number = 0;
    std::u16string question;
    std::u16string answer;
};

// The cards of a cloze note's text, in order of their numbers.
std::vector<ClozeCard> ClozeCards(std::u16string_view text);

// How many cards ClozeCards makes of the text, known before any is made: each holds about the
// whole text, so that a note of a thousand deletions makes a thousand copies of it.
std::size_t ClozeCardCount(std::u16string_view text);

} // namespace reading
