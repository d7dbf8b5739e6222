// SPDX-License-Identifier: MIT
// The line each made card starts on, which a program showing the cards uses to put a finding
// on its card's row.

#include "reading/CardMaker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct LinesCase {
    const char* name;
    std::string bytes;
    std::vector<std::size_t> lines;
};

TEST(CardLines, EachCardStartsOnTheLineOfItsRecord)
{
    const LinesCase cases[] = {
        {"one record a line", "a\t1\nb\t2\nc\t3\n", {1, 2, 3}},
        {"blank lines and CR LF", "a\t1\r\n\r\n\r\nb\t2\r\n", {1, 4}},
        {"header lines before the records", "#separator:tab\n#html:false\na\t1\nb\t2\n", {3, 4}},
        {"a quoted field over three lines", "\"a\nb\nc\"\t1\nd\t2\n", {1, 4}},
        {"a record that makes no card", "a\t1\nb\nc\t3\n", {1, 3}},
        {"a UTF-8 mark and letters of two bytes", "\xEF\xBB\xBFдом\tHaus\nкот\tcat\n", {1, 2}},
    };
    for (const LinesCase& c : cases) {
        SCOPED_TRACE(c.name);
        const reading::MadeCards made = reading::MakeCards(c.bytes, {});
        EXPECT_EQ(made.cardLines, c.lines);
        EXPECT_EQ(made.cardLines.size(), made.cards.size());
    }
}

} // namespace
