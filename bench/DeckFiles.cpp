// SPDX-License-Identifier: MIT
#include "DeckFiles.h"

#include "services/TextDecoding.h"

namespace bench {
namespace {

// The declaration and the opening list tag, all ASCII, are shared by the three deck makers;
// ManyCards and LongSides put the UTF-8 mark before them.
const std::string kHead = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<cardlist name=\"Bench\">\n";

// Sides go in unescaped, so they must hold no markup characters of their own.
std::string card(const std::string& first, const std::string& second)
{
    return "  <card sides=\"2\">\n    <side type=\"txt\">" + first +
           "</side>\n    <side type=\"txt\">" + second + "</side>\n  </card>\n";
}

// Windows-1251 for the Cyrillic letters used here; everything else is ASCII.
std::string toWindows1251(const std::u16string& text)
{
    std::string out;
    for (const char16_t c : text) {
        // Maps the 64 letters А to я in order onto 0xC0 to 0xFF: с, U+0441, becomes 0xC0 + 0x31 =
        // 0xF1; any other unit keeps its low byte, which leaves ASCII as it is.
        if (c >= 0x0410 && c <= 0x044F) {
            out.push_back(static_cast<char>(0xC0 + (c - 0x0410)));
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

} // namespace

std::string Deck512(Encoding encoding)
{
    std::string text = kHead;
    for (int i = 0; i < 512; ++i) {
        text += card("word number " + std::to_string(i), "слово номер " + std::to_string(i));
    }
    text += "</cardlist>\n";
    // The deck is built once in UTF-8; the 1251 and UTF-16 cases decode it to UTF-16 first and
    // encode from there.
    switch (encoding) {
    case Encoding::Utf8WithMark:
        return "\xEF\xBB\xBF" + text;
    case Encoding::Utf8WithoutMark:
        return text;
    case Encoding::Windows1251:
        return toWindows1251(services::FromUtf8(text));
    case Encoding::Utf16Le: {
        // A little-endian mark, then each unit low byte first: с, 0x0441, is written 0x41 0x04.
        std::string bytes = "\xFF\xFE";
        for (const char16_t unit : services::FromUtf8(text)) {
            bytes.push_back(static_cast<char>(unit & 0xFF));
            bytes.push_back(static_cast<char>(unit >> 8));
        }
        return bytes;
    }
    }
    // Reached only by a value outside the four enumerators.
    return text;
}

std::string ManyCards(std::size_t bytes)
{
    std::string text = "\xEF\xBB\xBF" + kHead;
    // Cards are added until the length reaches `bytes`, so the text overshoots by less than one
    // card, plus the closing tag.
    for (int i = 0; text.size() < bytes; ++i) {
        text += card("word number " + std::to_string(i), "слово номер " + std::to_string(i));
    }
    return text + "</cardlist>\n";
}

std::string LongSides(std::size_t bytes)
{
    const std::string chunk = "memory память ";
    std::string side;
    // 512 cards of two sides make 1024 sides, so each side takes a 1024th of the size. The chunk
    // is 20 bytes in UTF-8; for 64 MiB a side needs 65 536 bytes and grows to 3 277 chunks, 65 540
    // bytes.
    while (side.size() < bytes / 1024) {
        side += chunk;
    }
    std::string text = "\xEF\xBB\xBF" + kHead;
    for (int i = 0; i < 512; ++i) {
        text += card(side, side);
    }
    return text + "</cardlist>\n";
}

namespace {

const std::string kPathologicalHead =
    "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?><cardlist name=\"P\">";

// Appends whole units until `bytes` is reached, overshooting by less than one unit; the reserve
// covers that and the tail, so the appends do not reallocate.
std::string repeated(const std::string& unit, std::size_t bytes, const std::string& tail = "")
{
    std::string text = kPathologicalHead;
    text.reserve(bytes + unit.size() + tail.size());
    while (text.size() < bytes) {
        text += unit;
    }
    return text + tail;
}

} // namespace

const std::vector<PathologicalShape>& PathologicalShapes()
{
    // Built on the first call and shared by every later one.
    static const std::vector<PathologicalShape> shapes = {
        // What a script writes: no line breaks, the same sides again and again.
        {"one_line_repeated_sides",
         [](std::size_t bytes) {
             return repeated(
                 "<card sides=\"2\"><side type=\"txt\">a</side><side type=\"txt\">b</side></card>",
                 bytes);
         }},
        {"cards_without_card_end",
         [](std::size_t bytes) {
             return repeated("<card sides=\"2\"><side type=\"txt\">word</side><side "
                             "type=\"txt\">слово</side>",
                             bytes);
         }},
        // The trainer's stop after ever so many line breaks.
        {"stop_after_line_breaks",
         [](std::size_t bytes) {
             return repeated("\n", bytes, "<card sides=\"2\"><side type=\"img\">");
         }},
        {"one_long_side",
         [](std::size_t bytes) {
             // The card and side openings go in right after the head, so one side holds nearly all
             // the bytes; the tail closes it and adds the second side.
             return repeated("side text сторона ", bytes,
                             "</side><side type=\"txt\">x</side></card>")
                 .insert(kPathologicalHead.size(), "<card sides=\"2\"><side type=\"txt\">");
         }},
        {"only_openings",
         [](std::size_t bytes) {
             return repeated("<", bytes);
         }},
        {"only_card_tags",
         [](std::size_t bytes) {
             return repeated("<card sides=\"2\">", bytes);
         }},
        {"cards_cut_after_a_side",
         [](std::size_t bytes) {
             return repeated("<card sides=\"2\"><side type=\"txt\">x", bytes);
         }},
        {"ampersands_in_a_side",
         [](std::size_t bytes) {
             return repeated("& ", bytes, "</side><side type=\"txt\">x</side></card>")
                 .insert(kPathologicalHead.size(), "<card sides=\"2\"><side type=\"txt\">");
         }},
    };
    return shapes;
}

} // namespace bench
