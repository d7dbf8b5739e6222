// SPDX-License-Identifier: MIT
#include "controls/BusyCursor.h"
#include "controls/VisibleNames.h"
#include "services/FileError.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// The replacement is per code point, not per UTF-16 unit: U+E0041 takes two units (a surrogate
// pair) yet must become a single U+FFFD, while the letters from U+1D400 on, also surrogate pairs,
// must come through untouched. Ordinary Cyrillic and Hebrew letters stay as given too.
TEST(WithFormatCharactersShown, ReplacesEachInvisibleFormatCharacterOnly)
{
    struct Case {
        const char* name;
        QString given;
        QString shown;
    };
    // Each case pairs a given name with the exact string expected back, so any change of length or
    // order in the text shows as a failure.
    const std::vector<Case> cases = {
        {"plain", "deck.vuv", "deck.vuv"},
        {"Cyrillic", QString::fromUtf8("Слова.vuv"), QString::fromUtf8("Слова.vuv")},
        {"right-to-left override", QString::fromUtf8("rtl\u202Ecod.vuv"),
         QString::fromUtf8("rtl\uFFFDcod.vuv")},
        {"isolates, marks, Arabic letter mark",
         QString::fromUtf8("\u2066a\u2067b\u2068c\u2069\u200E\u200F\u061C"),
         QString::fromUtf8("\uFFFDa\uFFFDb\uFFFDc\uFFFD\uFFFD\uFFFD\uFFFD")},
        {"zero width and byte order mark", QString::fromUtf8("a\u200Bb\uFEFF"),
         QString::fromUtf8("a\uFFFDb\uFFFD")},
        {"a format character outside the basic plane is one mark",
         QString::fromUtf8("a\U000E0041b"), QString::fromUtf8("a\uFFFDb")},
        {"letters outside the basic plane stay", QString::fromUtf8("\U0001D400\U0001D401"),
         QString::fromUtf8("\U0001D400\U0001D401")},
        {"Hebrew letters stay", QString::fromUtf8("שלום"), QString::fromUtf8("שלום")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(controls::WithFormatCharactersShown(c.given), c.shown);
    }
}

// `after` is the delay passed to RunShowingBusy before the busy state may show, `work` is how long
// the work itself sleeps, and `shown` is the exact sequence of busy flags the callback must
// receive.
struct BusyCase {
    const char* name;
    std::chrono::milliseconds after;
    std::chrono::milliseconds work;
    std::vector<bool> shown;
};

class RunShowingBusy : public ::testing::TestWithParam<BusyCase> {};

// The callback records every busy flag it gets, so the expected vector checks both that the cursor
// appeared and that it went away, in that order.
TEST_P(RunShowingBusy, ShowsTheBusyCursorOnlyForALongWait)
{
    std::vector<bool> shown;
    bool ran = false;
    controls::RunShowingBusy(
        [&] {
            std::this_thread::sleep_for(GetParam().work);
            ran = true;
        },
        GetParam().after, [&](bool busy) { shown.push_back(busy); });
    EXPECT_TRUE(ran);
    EXPECT_EQ(shown, GetParam().shown);
}

// "quick" does no work against a 30 s delay, so no flag at all may be reported; "slow" sleeps 300
// ms against a 20 ms delay, so true then false is expected. The last lambda names each instance
// after its case.
INSTANTIATE_TEST_SUITE_P(
    Waits, RunShowingBusy,
    ::testing::Values(BusyCase{"quick", std::chrono::seconds(30), std::chrono::milliseconds(0), {}},
                      BusyCase{"slow",
                               std::chrono::milliseconds(20),
                               std::chrono::milliseconds(300),
                               {true, false}}),
    [](const auto& param) { return std::string(param.param.name); });

// The work sleeps 100 ms, past the 10 ms delay, so the busy cursor must have shown before the
// throw. The exception must still reach the caller unchanged, and the false that restores the
// cursor must follow it.
TEST(RunShowingBusyErrors, WhatTheWorkThrowsIsThrownHereAndTheCursorRestored)
{
    std::vector<bool> shown;
    EXPECT_THROW(controls::RunShowingBusy(
                     [] {
                         std::this_thread::sleep_for(std::chrono::milliseconds(100));
                         throw services::FileError("File access denied");
                     },
                     std::chrono::milliseconds(10), [&](bool busy) { shown.push_back(busy); }),
                 services::FileError);
    EXPECT_EQ(shown, (std::vector<bool>{true, false}));
}

} // namespace
