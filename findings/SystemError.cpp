// SPDX-License-Identifier: MIT
#include "SystemError.h"

#include <cerrno>

namespace findings {

// Maps each errno value to a fixed Russian phrase; EACCES and EPERM share one, as do EMFILE and
// ENFILE, so a message reads the same whichever of the pair the system gave.
std::string SystemErrorText(int error)
{
    switch (error) {
    case ENOENT:
        return "нет такого файла или папки";
    case ENOTDIR:
        return "часть пути — не папка";
    case EACCES:
    case EPERM:
        return "нет прав доступа";
    case EISDIR:
        return "это папка";
    case ENOSPC:
        return "на диске нет места";
    case EDQUOT:
        return "превышена дисковая квота";
    case EROFS:
        return "файловая система только для чтения";
    case ENAMETOOLONG:
        return "слишком длинное имя";
    case EEXIST:
        return "файл уже есть";
    case EIO:
        return "ошибка ввода-вывода";
    case ENOMEM:
        return "недостаточно памяти";
    case EFBIG:
        return "файл слишком велик";
    case ELOOP:
        return "слишком много символических ссылок подряд";
    case EBUSY:
        return "файл занят";
    case ETXTBSY:
        return "файл занят программой";
    case EMFILE:
    case ENFILE:
        return "открыто слишком много файлов";
    case EINVAL:
        return "недопустимое имя или значение";
    case EPIPE:
        return "читающая сторона закрыла канал";
    case ENXIO:
        return "нет такого устройства";
    // Any other number is shown as it is, e.g. an error of 0 gives "системная ошибка 0", so the
    // value is kept even without a phrase.
    default:
        return "системная ошибка " + std::to_string(error);
    }
}

} // namespace findings
