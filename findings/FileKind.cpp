// SPDX-License-Identifier: MIT
#include "FileKind.h"

#include <sys/stat.h>

namespace findings {

const char* FileKindName(mode_t mode)
{
    if (S_ISDIR(mode)) {
        return "папка";
    }
    if (S_ISLNK(mode)) {
        return "символьная ссылка";
    }
    if (S_ISFIFO(mode)) {
        return "именованный канал (FIFO)";
    }
    // Character and block devices share one word.
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "устройство";
    }
    if (S_ISSOCK(mode)) {
        return "сокет";
    }
    // A mode that none of the tests match is named a regular file.
    return "обычный файл";
}

} // namespace findings
