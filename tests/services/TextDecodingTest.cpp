// SPDX-License-Identifier: MIT
#include "services/TextDecoding.h"

#include "services/CodePages.h"
#include "tests/support/Charsets.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using services::DecodeText;
using services::TextEncoding;

// invalidUtf8Offset is set only for a marked UTF-8 file with a bad sequence; it counts bytes from
// the file start, mark included, and the text is then empty.
struct DecodeCase {
    std::string name;
    std::string bytes;
    std::u16string text;
    TextEncoding encoding;
    std::optional<std::size_t> invalidUtf8Offset = std::nullopt;
};

TEST(DecodeText, FollowsTheByteOrderMarkOrTheBytes)
{
    // Without a mark, bytes that are not valid UTF-8 fall back to Windows-1251; with a mark, the
    // same bytes give an offset instead. For example, mark + "ab" + C0 AF fails at 3 + 2 = 5.
    const std::vector<DecodeCase> cases = {
        {"empty file", "", u"", TextEncoding::Utf8WithoutMark},
        {"UTF-8 mark alone", "\xEF\xBB\xBF", u"", TextEncoding::Utf8WithMark},
        {"UTF-8 mark", "\xEF\xBB\xBF<a>\xD0\x94\xD0\xB0", u"<a>Да", TextEncoding::Utf8WithMark},
        {"UTF-8 outside the basic plane", "\xEF\xBB\xBF\xF0\x9F\x98\x80", u"\U0001F600",
         TextEncoding::Utf8WithMark},
        {"UTF-16 LE mark", std::string("\xFF\xFE<\0\x14\x04", 6), u"<Д",
         TextEncoding::Utf16LeWithMark},
        {"UTF-16 BE mark", std::string("\xFE\xFF\0<\x04\x14", 6), u"<Д",
         TextEncoding::Utf16BeWithMark},
        {"UTF-16 keeps an unpaired surrogate", std::string("\xFF\xFE\x00\xD8", 4), u"\xD800",
         TextEncoding::Utf16LeWithMark},
        {"UTF-16 drops a trailing odd byte",
         std::string("\xFF\xFE"
                     "a\0b",
                     5),
         u"a", TextEncoding::Utf16LeWithMark},
        {"no mark, valid UTF-8", "\xD0\x94\xD0\xB0 yes", u"Да yes", TextEncoding::Utf8WithoutMark},
        {"no mark, Windows-1251", "\xC4\xE0 \xA8\xB8 \xB9 \x88 \xFF", u"Да Ёё № € я",
         TextEncoding::Windows1251},
        {"Windows-1251 0x98 passes through", "a\x98", u"a\u0098", TextEncoding::Windows1251},
        {"no mark, overlong UTF-8 read as Windows-1251", "\xC0\xAF", u"А\u0407",
         TextEncoding::Windows1251},
        {"mark, overlong form",
         "\xEF\xBB\xBF"
         "ab\xC0\xAF",
         u"", TextEncoding::Utf8WithMark, 5},
        {"mark, overlong three bytes", "\xEF\xBB\xBF\xE0\x80\xAF", u"", TextEncoding::Utf8WithMark,
         3},
        {"mark, surrogate", "\xEF\xBB\xBF\xED\xA0\x80", u"", TextEncoding::Utf8WithMark, 3},
        {"mark, above U+10FFFF", "\xEF\xBB\xBF\xF4\x90\x80\x80", u"", TextEncoding::Utf8WithMark,
         3},
        {"mark, sequence cut by the end",
         "\xEF\xBB\xBF"
         "a\xD0",
         u"", TextEncoding::Utf8WithMark, 4},
        {"mark, stray continuation byte", "\xEF\xBB\xBF\x80", u"", TextEncoding::Utf8WithMark, 3},
        {"mark, largest code point", "\xEF\xBB\xBF\xF4\x8F\xBF\xBF", u"\U0010FFFF",
         TextEncoding::Utf8WithMark},
    };
    // Each case checks text, encoding and offset together, so a right text under a wrong encoding
    // still fails.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const services::DecodedText decoded = DecodeText(c.bytes);
        EXPECT_EQ(decoded.text, c.text);
        EXPECT_EQ(decoded.encoding, c.encoding);
        EXPECT_EQ(decoded.invalidUtf8Offset, c.invalidUtf8Offset);
    }
}

// The reader's side decoder for bytes already checked: the same text as the checking decoder,
// across the eight-byte ASCII steps and every sequence length.
TEST(DecodeCheckedUtf8, MatchesTheCheckingDecoder)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"empty", ""},
        {"ASCII over several steps", "abcdefghijklmnopqrstuvwxyz0123"},
        {"two-byte letters", "\xD0\x94\xD0\xB0 \xD0\xBD\xD0\xB5\xD1\x82"},
        {"three-byte signs", "\xE2\x82\xAC\xE2\x84\x96"},
        {"outside the basic plane", "x\xF0\x9F\x98\x80y\xF4\x8F\xBF\xBF"},
        {"a letter right after eight ASCII", "abcdefgh\xD0\x94"
                                             "abcdefgh"},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        std::u16string checked;
        // ASSERT stops the case when the checking decoder refuses the bytes, since comparing with
        // its output would then mean nothing.
        ASSERT_EQ(services::DecodeUtf8(bytes, checked), std::nullopt);
        EXPECT_EQ(services::DecodeCheckedUtf8(bytes), checked);
    }
}

// Given bytes that were not checked, it must still stay inside the text it sized (the
// sanitizer build would catch a write past it) and give one unit a starting byte.
TEST(DecodeCheckedUtf8, StaysWithinItsLengthOnInvalidBytes)
{
    // The counts fix the output length for unchecked bytes, e.g. stray continuations give no units
    // and a lead with three continuations gives one.
    const struct {
        const char* name;
        std::string bytes;
        std::size_t units;
    } cases[] = {
        {"stray continuations", "\x80\x80\xBF", 0},
        {"cut four-byte sequence", "\xF0\x9F", 2},
        {"lead bytes only", "\xC0\xE0\xF8\xFF", 6},
        {"lead followed by too many continuations", "\xC3\x80\x80\x80", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the size is checked; what the units hold for invalid bytes is left open.
        EXPECT_EQ(services::DecodeCheckedUtf8(c.bytes).size(), c.units);
    }
}

TEST(ToUtf8, EncodesPairsAndReplacesLoneSurrogates)
{
    // A code point outside the basic plane arrives as a surrogate pair and must leave as one
    // four-byte sequence.
    EXPECT_EQ(services::ToUtf8(u"Да \U0001F600"), "\xD0\x94\xD0\xB0 \xF0\x9F\x98\x80");
    // A low surrogate with no high one before it becomes the three bytes of U+FFFD, and the next
    // character is still encoded.
    EXPECT_EQ(services::ToUtf8(std::u16string(1, u'\xDC00') + u"x"), "\xEF\xBF\xBDx");
    // FromUtf8, unlike the strict decoder, puts U+FFFD in place of a byte that cannot start UTF-8
    // and goes on.
    EXPECT_EQ(services::FromUtf8("a\xFF"
                                 "b"),
              u"a\uFFFDb");
}

// The bytes are counted before they are written: every length, and every way a surrogate can
// stand alone, must come out at exactly the length counted.
TEST(ToUtf8, AppendsEachLengthAndLoneSurrogateAfterWhatIsThere)
{
    const struct {
        const char* name;
        std::u16string text;
        std::string utf8;
    } cases[] = {
        {"one to three bytes at their edges", u"\u007F\u0080\u07FF\u0800\uFFFF",
         "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF"},
        {"a pair", u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
        {"a high surrogate last", std::u16string(u"a") + u'\xD800', "a\xEF\xBF\xBD"},
        {"two high surrogates", std::u16string(2, u'\xD800'), "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"a low before a high", std::u16string{u'\xDC00', u'\xD800', u'b'},
         "\xEF\xBF\xBD\xEF\xBF\xBD"
         "b"},
        {"a high, then a pair", std::u16string{u'\xD800', u'\xD83D', u'\xDE00'},
         "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
        {"nothing", u"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The output starts with five bytes already in it, so AppendUtf8 must write after them and
        // size its growth from the text alone; ToUtf8 must give the same bytes alone.
        std::string out = "до ";
        services::AppendUtf8(c.text, out);
        EXPECT_EQ(out, "до " + c.utf8);
        EXPECT_EQ(services::ToUtf8(c.text), c.utf8);
    }
}

} // namespace

// close names a second page when the text also reads as Russian in it, and stays empty when one
// page clearly wins.
TEST(GuessCyrillicCodePage, TakesThePageThatReadsAsRussian)
{
    using services::CyrillicCodePage;
    struct Case {
        const char* text;
        const char* charset;
        CyrillicCodePage page;
        std::optional<CyrillicCodePage> close;
    };
    const Case cases[] = {
        {"кошка\tcat\nсобака\tdog\n", "WINDOWS-1251", CyrillicCodePage::Windows1251, {}},
        {"кошка\tcat\nсобака\tdog\n", "KOI8-R", CyrillicCodePage::Koi8R, {}},
        {"кошка\tcat\nсобака\tdog\n", "CP866", CyrillicCodePage::Cp866, {}},
        {"Москва - Moscow\n", "KOI8-R", CyrillicCodePage::Koi8R, {}},
        {"Ёлка;fir\n", "CP866", CyrillicCodePage::Cp866, {}},
        {"КОТ\tCAT\nПЁС\tDOG\n", "KOI8-R", CyrillicCodePage::Koi8R, {}},
        // One short word reads as Russian in two pages: the choice is named.
        {"мир\tpeace\n", "KOI8-R", CyrillicCodePage::Koi8R, CyrillicCodePage::Windows1251},
        {"cat\tdog\n", "WINDOWS-1251", CyrillicCodePage::Windows1251, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + c.charset);
        // The bytes come from iconv, not from the decoders under test, so a mistake shared by
        // encoder and decoder cannot hide.
        const std::string bytes = testing_support::Encoded(c.text, c.charset);
        const services::CodePageGuess guess = services::GuessCyrillicCodePage(bytes);
        EXPECT_EQ(guess.page, c.page);
        EXPECT_EQ(guess.close, c.close);
    }
    // Bytes that read as signs in every page keep the old default.
    EXPECT_EQ(services::GuessCyrillicCodePage("\xB0\xB0").page, CyrillicCodePage::Windows1251);
}
