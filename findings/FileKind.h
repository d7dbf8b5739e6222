// SPDX-License-Identifier: MIT
#pragma once

#include <sys/types.h>

namespace findings {

// What a file of this st_mode is, in Russian, for a message: "папка", "символьная ссылка",
// "именованный канал (FIFO)", "устройство", "сокет", or "обычный файл".
const char* FileKindName(mode_t mode);

} // namespace findings
