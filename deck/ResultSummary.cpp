// SPDX-License-Identifier: MIT
#include "ResultSummary.h"

#include <string>

namespace deck {
namespace {

std::u16string decimal(std::int64_t value)
{
    // The digits and a minus sign are all ASCII, so a char-by-char copy into UTF-16 is exact.
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

std::u16string gradeFor(std::int64_t percent)
{
    // The thresholds are checked from the highest down, so each percent gets the first grade whose
    // bound it reaches.
    if (percent >= 95) {
        return u" Отлично!";
    }
    if (percent >= 85) {
        return u" Хорошо!";
    }
    if (percent >= 50) {
        return u" Удовлетворительно!";
    }
    return u" Неудовлетворительно!";
}

} // namespace

void ShowSummary(TrainingState& state, Display& display)
{
    state.deck_open = false;
    // This turns the last stored side index into a word count. For n cards, 2n-1 becomes trunc(n -
    // 0.5) + 1 = n, so 5 becomes 3.
    state.max_rec = static_cast<std::int32_t>(TruncTowardZero(state.max_rec / 2.0) + 1);
    // The clamp keeps the learned count from going negative and the percent at or above 0.
    if (state.fail_count > state.max_rec) {
        state.fail_count = state.max_rec;
    }
    // Lone carriage returns: the label breaks its lines there.
    display.Label1().SetText(u"Всего слов = " + decimal(state.max_rec) + u"\r Усвоено слов = " +
                             decimal(state.max_rec - state.fail_count) + u"\r Не усвоено = " +
                             decimal(state.fail_count));
    display.Label2().SetVisible(true);
    // Example: 1 failed of 3 words gives 33.33, which rounds to 33, so the share is 67 % and the
    // grade is "Удовлетворительно".
    const std::int64_t percent_rec =
        100 - RoundHalfEven(static_cast<double>(state.fail_count * 100) / state.max_rec);
    display.Label2().SetText(u"Материал усвоен на " + decimal(percent_rec) + u" %\rОценка: " +
                             gradeFor(percent_rec));
    display.Label2().Redraw();
    // The open button gets its caption back, since the deck is now closed.
    display.Button3().SetText(u"Открыть файл");
}

} // namespace deck
