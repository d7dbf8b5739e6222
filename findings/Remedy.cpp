// SPDX-License-Identifier: MIT
#include "Remedy.h"

namespace findings {

// Each wording begins with its own joiner ("; ", " или ", ", " or a space) because it is appended
// directly after the message; None gives an empty string, so the message stands alone.
std::string CommandLineRemedy(const Remedy& remedy)
{
    switch (remedy.kind) {
    case RemedyKind::None:
        return {};
    case RemedyKind::ChooseSeparator:
        return "; задайте --separator";
    case RemedyKind::ChooseLessThanStand:
        return " или задайте --replace-lt ЗНАК";
    case RemedyKind::Utf8WasChosen:
        return ", а задано --encoding utf-8";
    case RemedyKind::ChooseWindows1251:
        return " или задайте --encoding windows-1251";
    case RemedyKind::ColumnsPickLanguages:
        return " (--columns выбирает языки по порядку)";
    case RemedyKind::RaiseSizeLimit:
        // value is what SizeOption made, such as "2G", enough to read the whole file.
        return "; чтобы прочитать, поднимите его: --max-size " + remedy.value;
    case RemedyKind::RaiseSizeLimitPast:
        // Here value only sets an example: the whole size of a pipe is not known.
        return "; чтобы прочитать, поднимите его, например: --max-size " + remedy.value;
    case RemedyKind::ReplaceOutput:
        return "; чтобы заменить, добавьте --force";
    case RemedyKind::RemoveEarlierParts:
        return "; с --force они будут убраны";
    case RemedyKind::LinkNotReplaced:
        return ", а --force ссылки не заменяет; укажите другой выходной файл";
    case RemedyKind::OnlyRegularFiles:
        return ", а vuvmake пишет и заменяет только обычные файлы";
    case RemedyKind::OtherRunWrites:
        // value is the number of seconds; the message names the output this sentence goes on from.
        return " пишет другой запуск vuvmake; он не закончил за " + remedy.value + " с";
    case RemedyKind::SaveBookOtherwise:
        return ", а vuvmake так его не покажет: сохраните книгу как .ods или CSV";
    case RemedyKind::ReadAsHtml:
        return "; если поля — HTML, задайте --html, и теги уберутся";
    case RemedyKind::ChooseEncoding:
        return "; задайте --encoding, если буквы не те";
    case RemedyKind::HeadingRowIsCard:
        return "; задайте --no-header, если это карточка";
    case RemedyKind::TypeMissingSide:
        // Has no words here, though the enumerator has a remedy elsewhere.
        return {}; // the command line has no table to type it in
    }
    // Reached only for a value outside the enumerators.
    return {};
}

// RemediedError builds its what() with this, so the command line prints the reason and its remedy
// together.
std::string CommandLineText(std::string_view message, const Remedy& remedy)
{
    std::string text(message);
    text += CommandLineRemedy(remedy);
    return text;
}

} // namespace findings
