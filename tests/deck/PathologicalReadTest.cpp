// SPDX-License-Identifier: MIT
// Shapes of file that make a careless reader quadratic. At these sizes quadratic work would
// take hours; the test's CTest TIMEOUT is the guard, and the rates are in BM_Pathological.

#include "deck/CardFileReader.h"
#include "tests/support/CardFiles.h"
#include "tests/support/SilentDisplay.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace testing_support;

const std::string kHead = kUtf8Mark + kDeclaration + "<cardlist name=\"P\">";
const std::string kCardTag = "<card sides=\"2\">";
const std::string kSideTag = "<side type=\"txt\">";
constexpr std::size_t kBytes = 4u << 20;

std::string repeated(const std::string& unit, std::size_t bytes)
{
    std::string text;
    text.reserve(bytes + unit.size());
    while (text.size() < bytes) {
        text += unit;
    }
    return text;
}

struct Shape {
    std::string name;
    std::string bytes;
    int maxRec;
    std::string reason; // under "В файле нет карточек."
    std::size_t firstSideLength;
};

TEST(PathologicalRead, EveryShapeReadsInLinearTime)
{
    const std::string card = kCardTag + kSideTag + "a</side>" + kSideTag + "b</side>";
    const std::vector<Shape> shapes = {
        {"many cards on one line, the same sides again and again",
         kHead + repeated(card + "</card>", kBytes), 1023, "", 1},
        {"100 000 cards without </card>", kHead + repeated(card, 100'000 * card.size()), 1023, "",
         1},
        {"the stop after a million line breaks",
         kHead + std::string(1'000'000, '\n') + kCardTag + "<side type=\"img\">", -1,
         "Ошибка в строке 1000001.", 0},
        {"a side of 8 MB",
         kHead + kCardTag + kSideTag + std::string(8u << 20, 'x') + "</side>" + kSideTag +
             "y</side></card>",
         1, "", 8u << 20},
        // In UTF-16 every unit's low byte is that of '<' ('м' is U+043C), or both its bytes are
        // (U+3C3C): a byte search finds something false at each unit, and must go on past it.
        {"a UTF-16 LE side of 4 M 'м'",
         Utf16File(kHead + kCardTag + kSideTag + repeated("м", 8u << 20) + "</side>" + kSideTag +
                       "y</side></card>",
                   false),
         1, "", 4u << 20},
        {"a UTF-16 BE side of 4 M U+3C3C",
         Utf16File(kHead + kCardTag + kSideTag + repeated("\u3C3C", 12u << 20) + "</side>" +
                       kSideTag + "y</side></card>",
                   true),
         1, "", 4u << 20},
        {"only '<'", kHead + std::string(kBytes, '<'), -1, "Нет тегов <card sides=\"2\">.", 0},
        {"only card tags", kHead + repeated(kCardTag, kBytes), -1, "Ошибка в строке 1.", 0},
        {"cards cut after their first side", kHead + repeated(kCardTag + kSideTag + "x", kBytes),
         -1, "Ошибка в строке 1.", 0},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        auto state = std::make_unique<deck::TrainingState>();
        SilentDisplay display;
        deck::LoadCardBytes(*state, display, shape.bytes);
        EXPECT_EQ(state->max_rec, shape.maxRec);
        EXPECT_EQ(Utf8(state->no_cards_reason), shape.reason);
        if (shape.maxRec > 0) {
            EXPECT_EQ(state->side_rec[1].size(), shape.firstSideLength);
        }
    }
}

} // namespace
