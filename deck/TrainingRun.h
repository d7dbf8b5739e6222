// SPDX-License-Identifier: MIT
#pragma once

#include "Deck.h"
#include "services/RandomSource.h"

namespace deck {

// What Label1 shows after a load that found no cards.
inline constexpr std::u16string_view kNoCardsText = u"В файле нет карточек.";
inline constexpr std::u16string_view kWelcomeText =
    u"Kalvoro - программа для запоминания слов иностранного языка.";
inline constexpr std::u16string_view kOpenPromptText =
    u"Пожалуйста откройте нужный Вам файл VUV карточек.";

void InitTraining(TrainingState& state);

// After a successful load: shuffles and shows the first question with its answer hidden.
// A load without cards opens no deck and says so instead.
void OpenDeck(TrainingState& state, Display& display, services::RandomSource& random);

// "ПОКАЗАТЬ": reveals the answer; a card counts as not learned once, however often.
void ShowAnswer(TrainingState& state, Display& display);

// "ДАЛЬШЕ": the next card, or the summary after the last one.
void NextCard(TrainingState& state, Display& display);

// Which side is asked; takes effect from the next card shown.
void ToggleDirection(TrainingState& state, Display& display);

} // namespace deck
