// SPDX-License-Identifier: MIT
#include "NoCardsReason.h"

namespace deck {

std::u16string NoCardsReason(const NoCardsFacts& facts)
{
    // The facts are tried in this order and the first true one wins, so a blank file is reported
    // as blank only if its bytes decoded.
    if (facts.invalidUtf8) {
        return u"Байты файла — не UTF-8.";
    }
    if (facts.blank) {
        return u"Файл пуст.";
    }
    if (!facts.declarationMatched) {
        return u"Первый тег — не заголовок XML.";
    }
    if (facts.cardsBroken) {
        // to_string yields only ASCII digits, so widening each char to char16_t gives the same
        // text.
        const std::string line = std::to_string(facts.stopLine);
        return u"Ошибка в строке " + std::u16string(line.begin(), line.end()) + u".";
    }
    return u"Нет тегов <card sides=\"2\">.";
}

} // namespace deck
