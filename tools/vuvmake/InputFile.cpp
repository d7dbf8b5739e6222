// SPDX-License-Identifier: MIT
#include "InputFile.h"

#include "common/SystemError.h"
#include "services/TextFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vuvmake {
namespace {

std::string readAll(int fd, std::size_t expected)
{
    std::string bytes;
    // expected is only a capacity hint, 0 when the size is unknown. ReadToEnd appends until end of
    // file and returns an error number, or 0.
    bytes.reserve(expected);
    if (const int error = platform::ReadToEnd(fd, bytes)) {
        throw InputError("не удалось прочитать: " + tools::SystemErrorText(error));
    }
    return bytes;
}

} // namespace

std::string ReadInput(const std::string& path)
{
    // Standard input is read but never closed here.
    if (path == "-") {
        return readAll(STDIN_FILENO, 0);
    }
    // O_NOCTTY keeps a terminal device from becoming the controlling terminal. O_CLOEXEC keeps the
    // descriptor from child processes.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        throw InputError(tools::SystemErrorText(errno));
    }
    struct stat info {};
    // Opening a directory read-only succeeds, so it is rejected here with EISDIR. If fstat fails,
    // info stays zeroed, S_ISDIR is false, and errno from fstat is reported.
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        const int error = S_ISDIR(info.st_mode) ? EISDIR : errno;
        ::close(fd);
        throw InputError(tools::SystemErrorText(error));
    }
    // The descriptor is closed on both the normal and the throwing path.
    try {
        std::string bytes =
            readAll(fd, S_ISREG(info.st_mode) ? static_cast<std::size_t>(info.st_size) : 0);
        ::close(fd);
        return bytes;
    } catch (...) {
        ::close(fd);
        throw;
    }
}

} // namespace vuvmake
