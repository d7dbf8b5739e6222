#include "NoCardsReason.h"

#include "TextPosition.h"

#include <algorithm>
#include <string>

namespace deck {
namespace {

std::u16string decimal(std::size_t value)
{
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

bool blank(std::u16string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char16_t c) {
        return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
    });
}

} // namespace

std::u16string NoCardsReason(const platform::DecodedText& decoded, const CardReadReport& report)
{
    if (decoded.invalidUtf8Offset) {
        return u"Байты файла — не UTF-8.";
    }
    if (blank(decoded.text)) {
        return u"Файл пуст.";
    }
    if (!report.declarationMatched) {
        return u"Первый тег — не заголовок XML.";
    }
    if (!report.stops.empty() && report.stops.front().expected) {
        return u"Ошибка в строке " +
               decimal(LineColumnAt(decoded.text, report.stops.front().offset).line) + u".";
    }
    return u"Нет тегов <card sides=\"2\">.";
}

} // namespace deck
