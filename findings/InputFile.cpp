// SPDX-License-Identifier: MIT
#include "InputFile.h"

#include "ByteSize.h"
#include "FileKind.h"
#include "SystemError.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace findings {
namespace {

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (fd_ > STDERR_FILENO) {
            ::close(fd_);
        }
    }
    int get() const { return fd_; }

private:
    int fd_;
};

// size is what is known of the input's size: all of it for a file, one chunk past the limit
// for a pipe.
[[noreturn]] void tooLarge(std::uint64_t limit, std::uint64_t size, bool whole)
{
    throw InputError("больше предела в " + DescribeByteSize(limit),
                     {whole ? RemedyKind::RaiseSizeLimit : RemedyKind::RaiseSizeLimitPast,
                      SizeOption(whole ? size : 2 * limit)});
}

// Reads to the end, one chunk at a time: the size a file reports is only a hint.
std::string readBounded(int fd, std::uint64_t expected, std::uint64_t limit)
{
    std::string bytes;
    char chunk[1 << 16];
    bytes.reserve(static_cast<std::size_t>(std::min(expected, limit) + sizeof chunk));
    for (;;) {
        // Whole chunks, since some files under /proc read only in steps of their records.
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw InputError("не удалось прочитать: " + SystemErrorText(errno));
        }
        if (got == 0) {
            return bytes;
        }
        const std::size_t size = bytes.size() + static_cast<std::size_t>(got);
        if (size > limit) {
            tooLarge(limit, size, false);
        }
        if (size > bytes.capacity()) {
            // Doubling, but never past the limit: memory stays within the bound.
            bytes.reserve(static_cast<std::size_t>(
                std::min<std::uint64_t>(std::max(2 * bytes.capacity(), size), limit)));
        }
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
}

} // namespace

std::string ReadInput(const std::string& path, const InputRules& rules)
{
    if (path == "-") {
        return readBounded(STDIN_FILENO, 0, rules.maxSize);
    }
    const int flags = O_RDONLY | O_CLOEXEC | O_NOCTTY | (rules.regularOnly ? O_NONBLOCK : 0);
    const Descriptor file(::open(path.c_str(), flags));
    if (file.get() < 0) {
        throw InputError(SystemErrorText(errno));
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) {
        throw InputError(SystemErrorText(errno));
    }
    if (S_ISDIR(info.st_mode)) {
        throw InputError(SystemErrorText(EISDIR));
    }
    if (rules.regularOnly && !S_ISREG(info.st_mode)) {
        throw InputError(std::string("это ") + FileKindName(info.st_mode) +
                         ", а читаются только обычные файлы");
    }
    const std::uint64_t reported =
        S_ISREG(info.st_mode) ? static_cast<std::uint64_t>(info.st_size) : 0;
    if (reported > rules.maxSize) {
        tooLarge(rules.maxSize, reported, true);
    }
    return readBounded(file.get(), reported, rules.maxSize);
}

} // namespace findings
