// SPDX-License-Identifier: MIT
// The line each made card starts on, which a program showing the cards uses to put a finding
// on its card's row.

#include "reading/CardMaker.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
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

struct FailedCase {
    const char* name;
    std::string bytes;
    std::optional<std::pair<int, int>> columns;
    reading::FailedRecord want; // its reason only in part
};

// A program that shows every record asks for those that made no card, with their text and
// where they stood among the cards.
TEST(VuvmakeCardLinesTest, RecordsThatMakeNoCardAreKeptWithTheirTextWhenAsked)
{
    const FailedCase cases[] = {
        {"too few fields", "a\t1\nlonely\nc\t3\n", {}, {1, 2, 0, u"lonely", u"", "полей", true}},
        {"a side with '<'", "a\t1\nx<y\tменьше\n", {}, {1, 2, 0, u"x<y", u"меньше", "«<»", false}},
        {"quoted sides over two lines",
         "\"a\nb\"\t\"c<\"\"d\"\n",
         {},
         {0, 1, 0, u"a\nb", u"c<\"d", "«<»", false}},
        {"none of the sides' columns",
         "p\tq\n",
         std::pair{3, 4},
         {0, 1, 0, u"p\tq", u"", "столбец 4", true}},
        {"an HTML side as it shows",
         "#html:true\n<b>x&lt;y</b>\tz\n",
         {},
         {0, 2, 0, u"x<y", u"z", "«<»", false}},
    };
    for (const FailedCase& c : cases) {
        SCOPED_TRACE(c.name);
        reading::MakeOptions options;
        options.columns = c.columns;
        EXPECT_TRUE(reading::MakeCards(c.bytes, options).failedRecords.empty()); // not asked
        options.keepFailed = true;
        const reading::MadeCards made = reading::MakeCards(c.bytes, options);
        ASSERT_EQ(made.failedRecords.size(), 1u);
        const reading::FailedRecord& failed = made.failedRecords.front();
        EXPECT_EQ(failed.beforeCard, c.want.beforeCard);
        EXPECT_EQ(failed.line, c.want.line);
        EXPECT_EQ(failed.first, c.want.first);
        EXPECT_EQ(failed.second, c.want.second);
        EXPECT_NE(failed.reason.find(c.want.reason), std::string::npos) << failed.reason;
        EXPECT_EQ(failed.tooFewFields, c.want.tooFewFields);
    }
}

// Past the findings kept of a kind, every failed record is still kept with its reason.
TEST(VuvmakeCardLinesTest, EveryFailedRecordIsKeptPastTheFindingsKept)
{
    std::string bytes;
    for (int i = 0; i < 150; ++i) {
        bytes += "word" + std::to_string(i) + "\n";
    }
    reading::MakeOptions options;
    options.keepFailed = true;
    const reading::MadeCards made = reading::MakeCards(bytes, options);
    ASSERT_EQ(made.failedRecords.size(), 150u);
    EXPECT_EQ(made.failedRecords.back().first, u"word149");
    EXPECT_EQ(made.failedRecords.back().line, 150u);
    EXPECT_EQ(made.failedRecords.back().reason, "полей в записи: 1, а нужен столбец 2");
    EXPECT_LT(made.findings.size(), 150u);
}

} // namespace
