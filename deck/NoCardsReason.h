#pragma once

#include "CardReadReport.h"
#include "platform/TextDecoding.h"

#include <string>

namespace deck {

// One short line saying why a file gave no cards, for under "В файле нет карточек.".
std::u16string NoCardsReason(const platform::DecodedText& decoded, const CardReadReport& report);

} // namespace deck
