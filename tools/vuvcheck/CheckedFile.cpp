// SPDX-License-Identifier: MIT
#include "CheckedFile.h"

#include "common/SystemError.h"
#include "services/FileError.h"
#include "services/TextFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vuvcheck {

// The descriptor is closed once, before any throw, because each failure after open is only
// recorded as a reason. A directory gets the system's own EISDIR text, and any other non-regular
// file gets the trainer's refusal.
std::string ReadCheckedFile(const std::string& path)
{
    // The system would read the path only up to the NUL: another file.
    if (path.find('\0') != std::string::npos) {
        throw platform::FileError("в имени файла знак NUL");
    }
    // O_NONBLOCK lets a FIFO open without waiting for a writer, and O_NOCTTY stops a terminal
    // device from becoming the controlling terminal.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        throw platform::FileError(tools::SystemErrorText(errno));
    }
    struct stat info {};
    std::string reason;
    if (::fstat(fd, &info) != 0) {
        reason = tools::SystemErrorText(errno);
    } else if (S_ISDIR(info.st_mode)) {
        reason = tools::SystemErrorText(EISDIR);
    } else if (!S_ISREG(info.st_mode)) {
        reason = "это не обычный файл: тренажёр его не откроет";
    }
    std::string bytes;
    if (reason.empty()) {
        // The file's reported size is only a reservation; ReadToEnd still reads until the end, and
        // a nonzero return is its errno.
        bytes.reserve(static_cast<std::size_t>(info.st_size));
        if (const int error = platform::ReadToEnd(fd, bytes)) {
            reason = "не удалось прочитать: " + tools::SystemErrorText(error);
        }
    }
    ::close(fd);
    if (!reason.empty()) {
        throw platform::FileError(reason);
    }
    return bytes;
}

} // namespace vuvcheck
