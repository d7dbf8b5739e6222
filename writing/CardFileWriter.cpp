// SPDX-License-Identifier: MIT
#include "CardFileWriter.h"

#include "deck/CardFileReader.h"
#include "services/TextDecoding.h"

namespace writing {
namespace {

// The tags come from the reader's own texts, so the two cannot drift apart.
struct Tags {
    std::string head = "\xEF\xBB\xBF" + services::ToUtf8(deck::kDeclarationTag) + "\n" +
                       services::ToUtf8(deck::kListNameMarker);
    std::string cardOpen = services::ToUtf8(deck::kCardTag) + services::ToUtf8(deck::kSideTag);
    std::string between = services::ToUtf8(deck::kSideEndTag) + services::ToUtf8(deck::kSideTag);
    std::string cardClose =
        services::ToUtf8(deck::kSideEndTag) + services::ToUtf8(deck::kCardEndTag) + "\n";
    std::string tail = services::ToUtf8(deck::kListEndTag) + "\n";
};

// Built once, on first use, and shared by every later call.
const Tags& tags()
{
    static const Tags kTags;
    return kTags;
}

} // namespace

std::string CardFileText(const reading::CardList& cards, std::size_t begin, std::size_t end,
                         std::string_view listName)
{
    const Tags& t = tags();
    // 3 is the length of "\">\n". The size is computed exactly, so the single reserve covers every
    // append.
    std::size_t size = t.head.size() + listName.size() + 3 + t.tail.size();
    // With begin >= end there are no cards, only the head, the name and the tail.
    for (std::size_t card = begin; card < end; ++card) {
        size += t.cardOpen.size() + t.between.size() + t.cardClose.size() +
                cards.First(card).size() + cards.Second(card).size();
    }
    std::string out;
    out.reserve(size);
    out += t.head;
    out += listName;
    out += "\">\n";
    for (std::size_t card = begin; card < end; ++card) {
        out += t.cardOpen;
        out += cards.First(card);
        out += t.between;
        out += cards.Second(card);
        out += t.cardClose;
    }
    out += t.tail;
    return out;
}

// Matches only when `start` begins with the exact head bytes, the byte-order mark included.
std::optional<std::string> WrittenListName(std::string_view start)
{
    const std::string& head = tags().head;
    if (!start.starts_with(head)) {
        return std::nullopt;
    }
    start.remove_prefix(head.size());
    // The first "\">\n" ends the name, so a name containing that sequence comes back cut short.
    const std::size_t end = start.find("\">\n");
    if (end == std::string_view::npos) {
        return std::nullopt;
    }
    return std::string(start.substr(0, end));
}

} // namespace writing
