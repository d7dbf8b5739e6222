// SPDX-License-Identifier: MIT
#include "TextFile.h"

#include "FileError.h"
#include "ReadLimit.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace services {
namespace {

// Messages are text: the path in them is the name as it is shown, and a NUL, which no name
// can hold, would end the message.
std::string shown(const std::string& path)
{
    std::u16string text = DisplayFileName(path);
    std::replace(text.begin(), text.end(), u'\0', u'\uFFFD');
    return ToUtf8(text);
}

[[noreturn]] void throwCannotOpen(const std::string& path, const char* reason)
{
    throw FileError("Cannot open file \"" + shown(path) + "\". " + reason);
}

bool folderExists(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return true; // relative to the current folder
    }
    const std::string folder = slash == 0 ? std::string("/") : path.substr(0, slash);
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) {
        // Anything but "not there" is left for the open to explain with its own reason.
        return errno != ENOENT && errno != ENOTDIR;
    }
    return S_ISDIR(info.st_mode);
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { ::close(fd_); }
    int get() const { return fd_; }

private:
    int fd_;
};

// The bound in words, for the message of a file past it.
std::string boundText(std::uint64_t limit)
{
    if (limit % (1ull << 30) == 0) {
        return std::to_string(limit >> 30) + " ГиБ";
    }
    if (limit % (1ull << 20) == 0) {
        return std::to_string(limit >> 20) + " МиБ";
    }
    return std::to_string(limit) + " байт";
}

[[noreturn]] void throwTooLarge(const std::string& path, std::uint64_t limit)
{
    throw FileError("Файл «" + shown(path) + "» слишком велик: читается не больше " +
                    boundText(limit) + " (" + std::to_string(limit) + " байт).");
}

std::string readAll(const std::string& path, std::uint64_t limit, const EnoughOfFile* enough)
{
    // Non-blocking, so that a FIFO with no writer cannot freeze the caller; anything that is
    // not a regular file is refused below before a byte is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT) {
            throw FileError("The specified file was not found");
        }
        if (error == ENOTDIR) {
            throw FileError("The specified path was not found");
        }
        throwCannotOpen(path, std::strerror(error));
    }
    const FileDescriptor file(fd);

    struct stat info {};
    if (::fstat(file.get(), &info) != 0) {
        throwCannotOpen(path, std::strerror(errno));
    }
    if (S_ISDIR(info.st_mode)) {
        throwCannotOpen(path, std::strerror(EISDIR));
    }
    if (!S_ISREG(info.st_mode)) {
        throwCannotOpen(path, "Not a regular file");
    }
    const auto reported = static_cast<std::uint64_t>(info.st_size);
    if (enough == nullptr && reported > limit) {
        throwTooLarge(path, limit);
    }

    constexpr std::uint64_t kFirstStep = 64 * 1024;
    // A step past the bound, to tell a file of exactly the bound from a longer one: whole
    // steps, as files in /proc that read only in whole entries (pagemap) need.
    const std::uint64_t most = limit > UINT64_MAX - kFirstStep ? limit : limit + kFirstStep;
    // A reader that may stop early starts small and doubles, so that what it looks at costs
    // no more than twice what it needs; one that needs it all takes the reported size at once
    // (and one byte more, to see the end). A size of 0, as special files in /proc report,
    // proves nothing: the doubling then goes on up to the bound.
    std::uint64_t target = enough != nullptr ? kFirstStep : std::max(reported + 1, kFirstStep);
    target = std::min(target, most);

    std::string bytes;
    if (enough != nullptr) {
        // Room for the whole file at once, touched only as far as it is read: the steps then
        // never copy what was read.
        bytes.reserve(static_cast<std::size_t>(std::min(reported, limit) + kFirstStep));
    }
    std::size_t filled = 0;
    for (;;) {
        bytes.resize(static_cast<std::size_t>(target));
        while (filled < bytes.size()) {
            const ssize_t got = ::read(file.get(), bytes.data() + filled, bytes.size() - filled);
            if (got < 0) {
                if (errno == EINTR) {
                    continue;
                }
                throw FileError("Cannot read file \"" + shown(path) + "\". " +
                                std::strerror(errno));
            }
            if (got == 0) {
                if (filled > limit) {
                    throwTooLarge(path, limit);
                }
                bytes.resize(filled);
                return bytes;
            }
            filled += static_cast<std::size_t>(got);
        }
        if (filled > limit) {
            throwTooLarge(path, limit);
        }
        if (enough != nullptr) {
            if (const std::optional<std::size_t> needed = (*enough)(bytes)) {
                bytes.resize(std::min(*needed, bytes.size()));
                return bytes;
            }
        }
        // Straight to the bound once doubling would reach it, rather than a step past it that
        // would move the whole buffer once more.
        target = target * 2 >= limit ? most : target * 2;
    }
}

// The checks made before the file is opened.
void checkPath(const std::string& path)
{
    // The system would read the path only up to the NUL: another file.
    if (path.find('\0') != std::string::npos) {
        throwCannotOpen(path, std::strerror(EINVAL));
    }
    if (!folderExists(path)) {
        throw FileError("The specified path was not found");
    }
}

} // namespace

std::string ReadNativeFile(const std::string& path)
{
    checkPath(path);
    return readAll(path, UINT64_MAX, nullptr);
}

bool TrainerRefusesPath(const std::string& path)
{
    return DisplayFileName(path).size() >= kMaxPathLength;
}

namespace {

void checkTrainerPath(const std::string& path)
{
    if (TrainerRefusesPath(path)) {
        throw FileError("The specified path is too long");
    }
    checkPath(path);
}

} // namespace

std::string ReadTrainerFile(const std::string& path)
{
    checkTrainerPath(path);
    return readAll(path, kReadLimit, nullptr);
}

std::string ReadTrainerFileStart(const std::string& path, const EnoughOfFile& enough)
{
    return ReadFileStart(path, kReadLimit, enough);
}

std::string ReadFileStart(const std::string& path, std::uint64_t limit, const EnoughOfFile& enough)
{
    checkTrainerPath(path);
    return readAll(path, limit, &enough);
}

FileError OutOfMemoryReading(const std::string& path)
{
    return FileError("недостаточно памяти, чтобы прочитать «" + shown(path) + "»");
}

std::string ReadFileBytes(const std::u16string& path)
{
    return ReadTrainerFile(ToUtf8(path));
}

DecodedText ReadTextFile(const std::u16string& path)
{
    return DecodeText(ReadFileBytes(path));
}

} // namespace services
