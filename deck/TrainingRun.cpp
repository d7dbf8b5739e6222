// SPDX-License-Identifier: MIT
#include "TrainingRun.h"

#include "DeckShuffle.h"
#include "ResultSummary.h"

namespace deck {
namespace {

bool isNormal(const TrainingState& state)
{
    return state.mode_rec == kNormal;
}

// Normal mode asks the first side at Count_rec; any other mode asks the second side at Count_rec +
// 1.
const std::u16string& question(const TrainingState& state)
{
    return state.side_rec[isNormal(state) ? state.Count_rec : state.Count_rec + 1];
}

const std::u16string& answer(const TrainingState& state)
{
    return state.side_rec[isNormal(state) ? state.Count_rec + 1 : state.Count_rec];
}

void showNoCards(TrainingState& state, Display& display)
{
    // Opening a deck here would show stale slots and set a progress maximum of -1.
    state.deck_open = false;
    std::u16string text(kNoCardsText);
    if (!state.no_cards_reason.empty()) {
        // The reason, when the load left one, goes on its own line under the fixed text.
        text += u"\n" + state.no_cards_reason;
    }
    display.Label1().SetText(text);
    display.Label1().SetVisible(true);
    display.Label2().SetText(std::u16string(kOpenPromptText));
    display.Label2().SetVisible(true);
    display.Label1().Redraw();
    display.Label2().Redraw();
    display.ProgressBar1().SetPosition(0);
}

} // namespace

// These values match the defaults a fresh TrainingState starts with.
void InitTraining(TrainingState& state)
{
    state.max_rec = 0;
    state.Count_rec = 1;
    state.fail_count = 0;
    state.mode_rec = kInverted;
    state.deck_open = false;
}

void OpenDeck(TrainingState& state, Display& display, services::RandomSource& random)
{
    state.Count_rec = 1;
    state.fail_count = 0;
    // max_rec is stored sides minus 1, so one whole card gives 1, while a lone side or an empty
    // file gives 0 or -1.
    if (state.max_rec < 1) { // not one whole card
        showNoCards(state, display);
        return;
    }
    // The shuffle must run before the first question is read from slot Count_rec.
    ShuffleDeck(state, random);
    display.Label1().SetText(question(state));
    display.Label2().SetVisible(false);
    display.Label1().SetVisible(true);
    display.Label1().Redraw();
    display.Label2().Redraw();
    // The answer text is set while Label2 is hidden, so ShowAnswer only has to make it visible.
    display.Label2().SetText(answer(state));
    state.deck_open = true;
    display.ProgressBar1().SetVisible(true);
    // The position is set while the previous deck's maximum is still in force.
    display.ProgressBar1().SetPosition(2);
    // NextCard then steps the position by 2 for each card, matching the side indices.
    display.ProgressBar1().SetMax(state.max_rec);
}

void ShowAnswer(TrainingState& state, Display& display)
{
    // A failure is counted only for the first reveal of a card. The label stays visible until
    // NextCard hides it.
    if (!display.Label2().IsVisible()) {
        ++state.fail_count;
    }
    display.Label2().SetVisible(true);
    display.Label2().Redraw();
}

void NextCard(TrainingState& state, Display& display)
{
    // The last card's first side is 2n-1, which equals max_rec, so there the deck ends instead of
    // advancing.
    if (state.Count_rec < state.max_rec) {
        state.Count_rec += 2;
        display.Label1().SetText(question(state));
        display.Label2().SetVisible(false);
        display.Label2().SetText(answer(state));
        display.ProgressBar1().StepBy(2);
    } else if (state.deck_open) {
        ShowSummary(state, display);
    }
}

void ToggleDirection(TrainingState& state, Display& display)
{
    // Any mode other than "normal" switches to "normal".
    state.mode_rec = isNormal(state) ? kInverted : kNormal;
    display.Button4().SetText(isNormal(state) ? u">" : u"<");
}

} // namespace deck
