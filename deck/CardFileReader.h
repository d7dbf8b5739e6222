// SPDX-License-Identifier: MIT
#pragma once

#include "CardReadReport.h"
#include "Deck.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace deck {

// Exact tag texts of a card file; nothing else about a tag is parsed.
inline constexpr std::u16string_view kDeclarationTag =
    u"<?xml version=\"1.0\" encoding=\"utf-8\"?>";
inline constexpr std::u16string_view kListNameMarker = u"<cardlist name=\"";
inline constexpr std::u16string_view kListEndTag = u"</cardlist>";
inline constexpr std::u16string_view kCardTag = u"<card sides=\"2\">";
inline constexpr std::u16string_view kSideTag = u"<side type=\"txt\">";
inline constexpr std::u16string_view kSideEndTag = u"</side>";
inline constexpr std::u16string_view kCardEndTag = u"</card>";

struct CardReadOptions {
    CardReadReport* report = nullptr;
    // After the trainer's stop, go on to each later card tag and report what follows it;
    // nothing more is stored.
    bool keepLooking = false;
};

// Scans decoded card text into side_rec from slot 1 and sets next_rec and max_rec. Returns
// the open button's caption, built from the list tag, when the declaration matched.
std::optional<std::u16string> ReadCardText(std::u16string_view file_text, TrainingState& state,
                                           const CardReadOptions& options = {});

// The same over the bytes of a UTF-8 or Windows-1251 file after its mark, if any, as
// services::ChooseEncoding decided; the report's offsets are then byte offsets.
std::optional<std::u16string> ReadCardBytes(std::string_view body, bool windows1251,
                                            TrainingState& state,
                                            const CardReadOptions& options = {});

// How much of a card file's bytes the trainer reads, if these bytes, the start of the file,
// hold all it reads: through the card tag it meets with the table full. Everything past it
// could change nothing it stores or shows.
std::optional<std::size_t> TrainerReadsUpTo(std::string_view fileStart);

// Reads the file at path into the training state and puts the list's name on Button3; a
// file without cards leaves the reason in no_cards_reason. Only the start the trainer reads is
// read. A failed read, running out of memory included, throws services::FileError and leaves
// the state as it was.
void LoadCardFile(TrainingState& state, Display& display, const std::u16string& path);

// The same for a path as the file system's bytes, such as a name read from a folder that is
// not UTF-8; the trainer's path rules apply to the text it is shown as.
void LoadCardFile(TrainingState& state, Display& display, const std::string& nativePath);

// The same for a whole file's bytes already in memory. The bytes are taken so that they can be
// let go as soon as they are no longer needed.
void LoadCardBytes(TrainingState& state, Display& display, std::string bytes);

// What the trainer's load makes of a whole file's bytes, as values, for a program that shows
// the cards without the trainer's window.
struct ReadDeck {
    std::vector<std::pair<std::u16string, std::u16string>> cards; // the sides, in order
    std::optional<std::u16string> caption; // the open button's, when the declaration matched
    std::u16string noCardsReason;          // for a file without cards
};
ReadDeck ReadCardFileBytes(std::string bytes);

} // namespace deck
