// SPDX-License-Identifier: MIT
#include "WindowRemedy.h"

namespace maker {

QString WindowRemedy(const findings::Remedy& remedy)
{
    using findings::RemedyKind;
    // Each kind gives Russian text that continues the message it is appended to; its opening "; ",
    // ", " or " или" is chosen to read on from the message's last words.
    switch (remedy.kind) {
    case RemedyKind::None:
        return {};
    case RemedyKind::ChooseSeparator:
        return QStringLiteral("; выберите разделитель в настройках чтения");
    case RemedyKind::ChooseLessThanStand:
        // Begins with " или", so it follows a message that already offers one way out.
        return QStringLiteral(" или выберите знак в поле «Вместо «<» писать»");
    case RemedyKind::Utf8WasChosen:
        return QStringLiteral(", а в поле «Кодировка» выбрана UTF-8");
    case RemedyKind::ChooseWindows1251:
        return QStringLiteral(" или выберите в поле «Кодировка» Windows-1251");
    case RemedyKind::ColumnsPickLanguages:
        return QStringLiteral(" (столбцы сторон в настройках чтения — это языки словаря по "
                              "порядку)");
    // The window reads up to the trainer's bound and has no setting to raise it.
    case RemedyKind::RaiseSizeLimit:
    // Both size-limit kinds give the same text.
    case RemedyKind::RaiseSizeLimitPast:
        return QStringLiteral("; такой файл здесь не открыть: разделите список на части");
    case RemedyKind::ReplaceOutput:
        return QStringLiteral("; чтобы заменить, согласитесь на замену при сохранении");
    case RemedyKind::RemoveEarlierParts:
        return QStringLiteral("; сохранение с заменой их уберёт");
    case RemedyKind::LinkNotReplaced:
        return QStringLiteral(", а ссылка при сохранении не заменяется; сохраните под другим "
                              "именем");
    case RemedyKind::OnlyRegularFiles:
        return QStringLiteral(", а сохранить можно только в обычный файл; выберите другое имя");
    case RemedyKind::OtherRunWrites:
        // The only kind that uses remedy.value, put in as the number of seconds waited.
        return QStringLiteral(" сейчас записывает другая программа или окно; запись не "
                              "закончилась за %1 с")
            .arg(QString::fromStdString(remedy.value));
    case RemedyKind::SaveBookOtherwise:
        return QStringLiteral(", а здесь так его не показать: сохраните книгу как .ods или CSV");
    case RemedyKind::ReadAsHtml:
        return QStringLiteral("; если поля — HTML, отметьте «Поля в HTML», и теги уберутся");
    case RemedyKind::ChooseEncoding:
        return QStringLiteral("; выберите кодировку в настройках чтения, если буквы не те");
    case RemedyKind::HeadingRowIsCard:
        return QStringLiteral("; выберите «Карточка» в поле «Первая строка», если это карточка");
    case RemedyKind::TypeMissingSide:
        return QStringLiteral("; впишите недостающую сторону в эту строку");
    }
    // Reached only by a kind value outside the listed ones; it adds nothing to the message.
    return {};
}

QString WindowText(std::string_view message, const findings::Remedy& remedy)
{
    // The message is decoded as UTF-8 with its explicit length, so it needs no terminating NUL; a
    // None remedy adds an empty string.
    return QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())) +
           WindowRemedy(remedy);
}

QString WindowText(const findings::RemediedError& error)
{
    // Takes the message and remedy the error carries and joins them the same way.
    return WindowText(error.message(), error.remedy());
}

} // namespace maker
