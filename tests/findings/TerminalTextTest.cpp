// SPDX-License-Identifier: MIT
#include "findings/TerminalText.h"

#include "services/TextDecoding.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

TEST(TerminalText, EscapesWhatATerminalWouldObeyAndNothingElse)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"plain текст & «» 😀", "plain текст & «» 😀"},
        {"a\tb\rc\nd\\", "a\\tb\\rc\\nd\\\\"},
        {std::string("\x00\x07\x1b[31m\x7f", 8), "\\x00\\x07\\x1b[31m\\x7f"},
        // C1 CSI and a right-to-left override; a no-break space stays.
        {"\xC2\x9B"
         "2J \xC2\xA0\xE2\x80\xAE",
         "\\u009b2J \xC2\xA0\\u202e"},
        // A Windows-1251 name stays as given, but for the byte an 8-bit terminal obeys.
        {"\xCF\xE0\xEF\xEA\xE0 \x9B", "\xCF\xE0\xEF\xEA\xE0 \\x9b"},
        // A sequence cut short is bytes as given, and its 0x82 is one of those bytes.
        {"cut\xE2\x82", "cut\xE2\\x82"},
    };
    for (const auto& [given, shown] : cases) {
        SCOPED_TRACE(shown);
        EXPECT_EQ(findings::EscapeForTerminal(given), shown);
    }
}

TEST(TerminalText, QuotesCutLongTextAtWholeCharacters)
{
    EXPECT_EQ(findings::QuoteForMessage(u"short"), "«short»");
    EXPECT_EQ(findings::QuoteForMessage(u"абвгд", 3), "«абв…»");
    EXPECT_EQ(findings::QuoteForMessage(u"😀😀😀", 2), "«😀😀…»");
    EXPECT_EQ(findings::QuoteForMessage(u"a\nb", 3), "«a\\nb»");
}

// The checker quotes a UTF-8 file's bytes where they lie; it must read as the decoded quote.
TEST(TerminalText, QuotesUtf8AsItsDecodedText)
{
    const std::vector<std::pair<std::string, std::size_t>> cases = {
        {"", 3},
        {"short", 40},
        {"абвгд", 3},
        {"абв", 3},  // exactly the limit: not cut
        {"😀😀😀", 2},  // four bytes a character
        {"a😀bв", 3}, // one, four, one and two bytes
        {"a\tb\x1b\n", 40},
        {"\xC2\x9B"
         "2J \xE2\x80\xAE",
         40},
        {"\xC2\x9B"
         "2J",
         1}, // cut right after an escaped character
    };
    for (const auto& [utf8, limit] : cases) {
        SCOPED_TRACE(utf8);
        EXPECT_EQ(findings::QuoteUtf8ForMessage(utf8, limit),
                  findings::QuoteForMessage(services::FromUtf8(utf8), limit));
    }
}

} // namespace
