// SPDX-License-Identifier: MIT
#include "deck/CardFileReader.h"

#include "services/FileError.h"
#include "services/TextDecoding.h"
#include "tests/support/CardFiles.h"
#include "tests/support/RecordingDisplay.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace testing_support;

// Placed in button3 before each load, so a load that sets no caption leaves this text in place for
// the check.
const std::string kUnchanged = "(caption before the load)";
// Mark, declaration and a list named "Words"; the cases append cards or broken tags to it.
const std::string kHead = kUtf8Mark + kDeclaration + "\n<cardlist name=\"Words\">\n";
const std::string kSide = R"(<side type="txt">)";

// Cards(2) gives the sides q1, a1, q2, a2 in that order.
std::string Cards(int count)
{
    std::string text;
    for (int i = 1; i <= count; ++i) {
        text += CardXml({"q" + std::to_string(i), "a" + std::to_string(i)});
    }
    return text;
}

struct ReaderCase {
    std::string name;
    std::string bytes;
    std::vector<std::string> sides; // slots 1 to max_rec + 1, in file order
    std::string caption;
};

// The expected captions show the name is not parsed as an attribute. A further attribute lands
// inside it, a doubled space before `name` shifts it to `="X`, and with no list tag only ">"
// remains. A comment before the declaration stores no cards and leaves the caption alone.
std::vector<ReaderCase> readerCases()
{
    const std::string deck = CardFile("My words", {{"cat", "кошка"}, {"dog", "собака"}});
    const std::vector<std::string> deckSides = {"cat", "кошка", "dog", "собака"};
    return {
        {"two cards", deck, deckSides, "<My words>"},
        {"a line break before the declaration", "\n " + deck.substr(3), deckSides, "<My words>"},
        {"a comment before the declaration", "<!-- x -->" + deck.substr(3), {}, kUnchanged},
        {"UTF-16 LE still declaring utf-8", Utf16File(deck, false), deckSides, "<My words>"},
        {"UTF-16 BE", Utf16File(deck, true), deckSides, "<My words>"},
        {"UTF-8 without a mark", deck.substr(3), deckSides, "<My words>"},
        {"Windows-1251 without a mark",
         kDeclaration + "<cardlist name=\"\xD1\xEB\xEE\xE2\xE0\">" +
             CardXml({"cat", "\xEA\xEE\xF8\xEA\xE0"}),
         {"cat", "кошка"},
         "<Слова>"},
        {"empty list name", CardFile("", {{"a", "b"}}), {"a", "b"}, "<>"},
        {"further attribute after the name",
         kDeclaration + R"(<cardlist name="X" lang="en">)" + CardXml({"a", "b"}),
         {"a", "b"},
         R"(<X" lang="en>)"},
        {"list tag without the marker",
         kDeclaration + R"(<cardlist  name="X">)" + CardXml({"a", "b"}),
         {"a", "b"},
         R"(="X>)"},
        {"no list tag", kDeclaration + CardXml({"a", "b"}), {}, ">"},
        {"sides kept exactly, entities as written",
         CardFile("W", {{" two  words \r\n", "&amp; &lt;"}, {"", ""}}),
         {" two  words \r\n", "&amp; &lt;", "", ""},
         "<W>"},
        {"card without </card> followed by a card",
         kHead + "<card sides=\"2\">" + kSide + "a</side>" + kSide + "b</side>" + Cards(1),
         {"a", "b", "q1", "a1"},
         "<Words>"},
        {"a first side of another type ends the reading",
         kHead + Cards(1) + R"(<card sides="2"><side type="img">x</side>)" + Cards(1),
         {"q1", "a1"},
         "<Words>"},
        {"three sides ends the reading",
         kHead + Cards(1) + R"(<card sides="3">)" + Cards(1),
         {"q1", "a1"},
         "<Words>"},
        {"single quotes do not match",
         kHead + Cards(1) + R"(<card sides='2'>)" + kSide + "x</side>" + kSide + "y</side>",
         {"q1", "a1"},
         "<Words>"},
        {"closing tag in capitals ends after that card",
         kHead + Cards(1) + "</CARD>" + Cards(1),
         {"q1", "a1"},
         "<Words>"},
        {"a second </card> ends after that card",
         kHead + Cards(1) + "</card>" + Cards(1),
         {"q1", "a1"},
         "<Words>"},
        {"a lone first side before another tag is dropped",
         kHead + Cards(1) + R"(<card sides="2">)" + kSide + "lone</side><side type=\"img\">",
         {"q1", "a1"},
         "<Words>"},
        {"a lone first side before the next card is dropped",
         kHead + R"(<card sides="2">)" + kSide + "lone</side>" + Cards(2),
         {"q1", "a1", "q2", "a2"},
         "<Words>"},
        {"end of file inside a first side",
         kHead + Cards(1) + R"(<card sides="2">)" + kSide + "cut",
         {"q1", "a1"},
         "<Words>"},
        {"end of file inside a second side",
         kHead + R"(<card sides="2">)" + kSide + "q</side>" + kSide + "rest\n",
         {"q", "rest\n"},
         "<Words>"},
        {"a '<' in a second side cuts it and ends the reading",
         kHead + R"(<card sides="2">)" + kSide + "q</side>" + kSide + "a<b</side></card>" +
             Cards(1),
         {"q", "a"},
         "<Words>"},
        {"a '<' in a first side drops it",
         kHead + Cards(1) + R"(<card sides="2">)" + kSide + "a<b</side>" + kSide + "x</side>",
         {"q1", "a1"},
         "<Words>"},
        {"empty file", "", {}, kUnchanged},
        {"only a mark", kUtf8Mark, {}, kUnchanged},
        {"invalid UTF-8 after a mark", deck + "\xC0\xAF", {}, kUnchanged},
        {"declaration and list tag, no cards", kHead + "</cardlist>", {}, "<Words>"},
    };
}

// Each load writes the bytes to deck.vuv in a temporary directory and loads them by path. State
// and display persist across the loads of one test.
class CardFileReaderTest : public ::testing::Test {
protected:
    CardFileReaderTest() { display.button3.text = U16(kUnchanged); }

    void load(const std::string& bytes)
    {
        const auto path = dir.WriteFile("deck.vuv", bytes);
        deck::LoadCardFile(state, display, U16(path.string()));
    }

    // Slots run from 1 to max_rec + 1. With max_rec at -1, meaning no cards, the list is empty.
    std::vector<std::string> storedSides() const
    {
        std::vector<std::string> sides;
        for (int slot = 1; slot <= state.max_rec + 1; ++slot) {
            sides.push_back(Utf8(state.side_rec[slot]));
        }
        return sides;
    }

    TempDir dir;
    deck::TrainingState state;
    RecordingDisplay display;
};

TEST_F(CardFileReaderTest, StoresWhatTheTagSequenceAllows)
{
    for (const ReaderCase& c : readerCases()) {
        SCOPED_TRACE(c.name);
        // The state and caption are reset so one case's slots or caption cannot leak into the
        // next.
        state = {};
        display.button3.text = U16(kUnchanged);
        load(c.bytes);
        EXPECT_EQ(storedSides(), c.sides);
        // For the two-card deck there are 4 sides, so max_rec must be 3 and next_rec 5.
        EXPECT_EQ(state.max_rec, static_cast<int>(c.sides.size()) - 1);
        EXPECT_EQ(state.next_rec, static_cast<int>(c.sides.size()) + 1);
        EXPECT_EQ(Utf8(display.button3.text), c.caption);
    }
}

// 513 cards give 1026 sides, but only 512 cards (slots 1 to 1024) are kept, ending with the 512th
// card.
TEST_F(CardFileReaderTest, StoresTheFirst512CardsOfALongerFile)
{
    load(kHead + Cards(513));
    EXPECT_EQ(state.max_rec, 1023);
    EXPECT_EQ(Utf8(state.side_rec[1023]), "q512");
    EXPECT_EQ(Utf8(state.side_rec[1024]), "a512");
}

// The second load overwrites only slots 1 and 2; slot 3 still holds the first deck's q2.
TEST_F(CardFileReaderTest, LeavesSlotsAboveTheNewDeckAsTheyWere)
{
    load(kHead + Cards(3));
    load(CardFile("B", {{"x", "y"}}));
    EXPECT_EQ(storedSides(), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(Utf8(state.side_rec[3]), "q2");
}

// Each failed load must leave max_rec at -1 and give the reason in Russian. The broken-card case
// checks that the reason names the line the bad card is on.
TEST_F(CardFileReaderTest, SaysWhyAFileGaveNoCards)
{
    struct ReasonCase {
        std::string name;
        std::string bytes;
        std::string reason;
    };
    const std::vector<ReasonCase> cases = {
        {"empty", "", "Файл пуст."},
        {"blank after a mark", kUtf8Mark + " \r\n", "Файл пуст."},
        {"invalid UTF-8 after a mark", kHead + "\xED\xA0\x80", "Байты файла — не UTF-8."},
        {"no declaration", "<cardlist name=\"W\">" + Cards(1), "Первый тег — не заголовок XML."},
        {"first card broken on line 4", kHead + "\n<card sides=\"2\"><side type=\"img\">",
         "Ошибка в строке 4."},
        {"no card tags", kHead + "</cardlist>", "Нет тегов <card sides=\"2\">."},
    };
    for (const ReasonCase& c : cases) {
        SCOPED_TRACE(c.name);
        load(c.bytes);
        EXPECT_EQ(state.max_rec, -1);
        EXPECT_EQ(Utf8(state.no_cards_reason), c.reason);
    }
    // A load that finds cards must clear the reason left by the previous failed load.
    load(kHead + Cards(1));
    EXPECT_TRUE(state.no_cards_reason.empty());
}

// A UTF-16 file's bytes, mark first; `after` follows as it is (an odd byte, say).
std::string Utf16Bytes(std::u16string_view text, bool bigEndian, const std::string& after)
{
    // The mark is FE FF for big endian and FF FE for little. Each unit is split into its two bytes
    // in that order, so '<' (U+003C) becomes 00 3C big endian and 3C 00 little endian.
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t unit : text) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes + after;
}

std::u16string Card16(std::u16string_view first, std::u16string_view second)
{
    return u"<card sides=\"2\"><side type=\"txt\">" + std::u16string(first) +
           u"</side><side type=\"txt\">" + std::u16string(second) + u"</side></card>\n";
}

// A UTF-16 file is scanned in its own bytes; whatever bytes look like '<' or '>' without being
// them, it must read what its decoded text reads.
TEST_F(CardFileReaderTest, ReadsAUtf16FileAsItsDecodedText)
{
    // `maxRec` is -1 where the decoded text yields no cards, and then `reason` is the message
    // expected.
    struct Utf16Case {
        std::string name;
        std::u16string text; // after the mark
        std::string oddByte; // half a unit at the end, if any
        int maxRec;          // of the decoded text: no case may pass by reading nothing
        std::string reason;
    };
    const std::u16string decl = U16(kDeclaration);
    const std::u16string head = decl + u"\n<cardlist name=\"Мои слова\">\n";
    const std::u16string cutCard = u"<card sides=\"2\"><side type=\"txt\">q</side>"
                                   u"<side type=\"txt\">restĀ";
    const std::vector<Utf16Case> cases = {
        // 'м' is U+043C and 'о' U+043E: their low bytes are '<' and '>'.
        {"Cyrillic м and о against the tags",
         decl + u"<cardlist name=\"мо о>м\">\n" + Card16(u"м", u"мом") + Card16(u"молоко", u"о>м") +
             u"</cardlist>",
         "", 3, ""},
        {"units whose high byte is '<' or '>'",
         decl + u"<cardlist name=\"\u3E00\u3E3E\">" + Card16(u"\u3C3C\u3E3E", u"\u3C00\u3E00"), "",
         1, ""},
        // Bytes 00 3C 00 01 (LE) and 01 00 3C 41 (BE) hold "<" one byte off the units.
        {"'<' and '>' across two units",
         decl + u"<cardlist name=\"\u3E00\u0100 \u0100\u3E41\">" +
             Card16(u"\u3C00\u0100", u"\u0100\u3C41") + Card16(u"a\u3C00\u0100", u"\u0100\u3C41b"),
         "", 3, ""},
        {"surrogate pairs and lone surrogates in sides",
         head + Card16(u"🐾😼", u"x\xD83D") + Card16(u"\xDE3C", u"\U0001F63C"), "", 3, ""},
        {"an odd last byte '<' after a second side cut by the end",
         head + Card16(u"q1", u"a1") + cutCard, "<", 3, ""},
        {"a broken card after CR LF, CR and LF", head + u"\r\nм\rо\n<card sides=\"2\"><side>", "",
         -1, "Ошибка в строке 6."},
        {"blank but for an odd last byte", u" \r\n\t", "<", -1, "Файл пуст."},
        {"only an odd byte after the mark", u"", "<", -1, "Файл пуст."},
        {"no declaration", u"<cardlist name=\"м\">" + Card16(u"a", u"b"), "", -1,
         "Первый тег — не заголовок XML."},
        {"nothing after the declaration", decl + u" мо", "", -1, "Нет тегов <card sides=\"2\">."},
        {"a list tag cut by the end of the file", decl + u"<cardlist name=\"мо\u3E00м", ">", -1,
         "Нет тегов <card sides=\"2\">."},
    };
    // Each case runs in both byte orders. The reference is ReadCardText on the decoded text;
    // LoadCardBytes on the raw bytes must then agree with it on slots, next_rec, caption and
    // reason.
    for (const Utf16Case& c : cases) {
        for (const bool bigEndian : {false, true}) {
            SCOPED_TRACE(c.name + (bigEndian ? " (BE)" : " (LE)"));
            const std::string bytes = Utf16Bytes(c.text, bigEndian, c.oddByte);
            deck::TrainingState decoded;
            const std::optional<std::u16string> caption =
                deck::ReadCardText(services::DecodeText(bytes).text, decoded);
            // The reference itself is checked first, so the comparison below cannot pass with two
            // equally empty readings.
            ASSERT_EQ(decoded.max_rec, c.maxRec);

            state = {};
            display.button3.text = U16(kUnchanged);
            deck::LoadCardBytes(state, display, bytes);
            EXPECT_EQ(state.max_rec, decoded.max_rec);
            EXPECT_EQ(state.next_rec, decoded.next_rec);
            for (int slot = 1; slot <= decoded.max_rec + 1; ++slot) {
                EXPECT_EQ(state.side_rec[slot], decoded.side_rec[slot]) << "slot " << slot;
            }
            // Where the reference gives no caption, the display must keep the one it had.
            EXPECT_EQ(display.button3.text, caption.value_or(U16(kUnchanged)));
            EXPECT_EQ(Utf8(state.no_cards_reason), c.reason);
        }
    }
}

// gone.vuv is never written, so opening it fails. The state and caption from the earlier "Old"
// deck must come through the throw untouched.
TEST_F(CardFileReaderTest, AFailedReadChangesNothing)
{
    load(CardFile("Old", {{"a", "b"}}));
    const deck::TrainingState before = state;
    const std::u16string caption = display.button3.text;

    EXPECT_THROW(deck::LoadCardFile(state, display, U16((dir.path() / "gone.vuv").string())),
                 services::FileError);
    EXPECT_EQ(state.max_rec, before.max_rec);
    EXPECT_EQ(state.next_rec, before.next_rec);
    EXPECT_EQ(state.side_rec[1], before.side_rec[1]);
    EXPECT_EQ(state.side_rec[2], before.side_rec[2]);
    EXPECT_EQ(display.button3.text, caption);
}

TEST_F(CardFileReaderTest, APathHoldingANulIsRefusedRatherThanCutShort)
{
    // The part before the NUL names a real deck: the system would open that one.
    const auto real = dir.WriteFile("deck.vuv", CardFile("Real", {{"a", "b"}}));
    // The path is the real deck's path, then a NUL, then ".txt".
    const std::u16string path = U16(real.string()) + std::u16string(1, u'\0') + u".txt";
    try {
        deck::LoadCardFile(state, display, path);
        ADD_FAILURE() << "loaded";
    } catch (const services::FileError& error) {
        // The message shows the NUL as U+FFFD, so the whole path given is named, not the part
        // before the NUL.
        EXPECT_EQ(std::string(error.what()),
                  "Cannot open file \"" + real.string() + "\uFFFD.txt\". Invalid argument");
    }
    // The state is still the fixture's fresh one, so max_rec keeps its starting 0 and the caption
    // stays as set.
    EXPECT_EQ(state.max_rec, 0);
    EXPECT_EQ(Utf8(display.button3.text), kUnchanged);
}

} // namespace
