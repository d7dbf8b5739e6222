// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace deck {

// Where one side's text stands in the decoded file text (0-based, in code units).
struct SideSpan {
    std::size_t offset = 0;
    std::size_t length = 0;
};

struct LoneSide {
    std::size_t offset = 0;
    bool trained = true; // false when the trainer had stopped reading before it
};

struct CardSpan {
    SideSpan first;
    SideSpan second;
    bool trained = true; // false when the trainer does not read it
};

// A place where the tag sequence breaks: the tag found there, and the one that was expected
// (none when the reading ended normally at </cardlist> but card tags follow). The found tag
// is given by its place only: a tag that never closes can run to the end of the file.
struct ReadStop {
    std::size_t offset = 0;       // of the found tag's '<', or the text's length at its end
    std::size_t foundLength = 0;  // 0 at the end of the text, where "<" alone was read
    std::u16string_view expected; // one of the reader's tag texts; empty for none
    bool atEndOfText = false;
    bool trainerStopsHere = false; // later stops only matter to a checker
};

// What a read found besides the sides it stored: for the checker and the no-cards message.
struct CardReadReport {
    bool declarationMatched = false;
    std::optional<std::size_t> listTagOffset; // the tag the open button's caption comes from
    std::vector<CardSpan> cards;              // every whole card found, in file order
    std::vector<LoneSide> loneSides;          // first sides dropped without a second
    std::vector<ReadStop> stops;              // the first is where the trainer stops reading
    std::optional<std::size_t> tableFullAt;   // offset of the first card past the table's room
};

} // namespace deck
