// SPDX-License-Identifier: MIT
#include "SystemError.h"

#include <cerrno>
#include <cstring>

namespace vuvmake {

// Russian texts for the errors usual when reading and writing files. Other numbers fall back to
// strerror, whose text depends on the C library and its locale.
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
    default:
        return std::strerror(error);
    }
}

} // namespace vuvmake
