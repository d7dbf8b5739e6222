// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace reading {

// One card of a cloze note: the text with that number's deletions shown as [...] (or [hint]) and
// the others' text shown, and the deleted text (several deletions of the number joined by ", ").
struct ClozeCard {
    int number = 0;
    std::u16string question;
    std::u16string answer;
};

// The cards of a cloze note's text as Anki writes it: {{c1::text}}, {{c2::text::hint}}, nested
// deletions, and {{c1,2::text}} for a deletion of two cards; in order of their numbers.
std::vector<ClozeCard> ClozeCards(std::u16string_view text);

// How many cards ClozeCards makes of the text, known before any is made: each holds about the
// whole text, so that a note of a thousand deletions makes a thousand copies of it.
std::size_t ClozeCardCount(std::u16string_view text);

} // namespace reading
