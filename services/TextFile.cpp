// SPDX-License-Identifier: MIT
#include "TextFile.h"

#include "FileError.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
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

std::string readAll(const std::string& path)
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

    std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t filled = 0;
    char probe[4096];
    for (;;) {
        // Past the size fstat gave, read through a small buffer: the file may have grown, but
        // the usual end of file should not cost a reallocation of the whole text.
        const bool full = filled == bytes.size();
        char* target = full ? probe : bytes.data() + filled;
        const std::size_t room = full ? sizeof probe : bytes.size() - filled;
        const ssize_t got = ::read(file.get(), target, room);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw FileError("Cannot read file \"" + shown(path) + "\". " + std::strerror(errno));
        }
        if (got == 0) {
            break;
        }
        if (full) {
            bytes.append(probe, static_cast<std::size_t>(got));
        }
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    return bytes;
}

} // namespace

int ReadToEnd(int fd, std::string& bytes)
{
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        if (got == 0) {
            return 0;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

std::string ReadNativeFile(const std::string& path)
{
    // The system would read the path only up to the NUL: another file.
    if (path.find('\0') != std::string::npos) {
        throwCannotOpen(path, std::strerror(EINVAL));
    }
    if (!folderExists(path)) {
        throw FileError("The specified path was not found");
    }
    return readAll(path);
}

bool TrainerRefusesPath(const std::string& path)
{
    return DisplayFileName(path).size() >= kMaxPathLength;
}

std::string ReadTrainerFile(const std::string& path)
{
    if (TrainerRefusesPath(path)) {
        throw FileError("The specified path is too long");
    }
    return ReadNativeFile(path);
}

std::string ReadFileBytes(const std::u16string& path)
{
    return ReadTrainerFile(ToUtf8(path));
}

DecodedText ReadTextFile(const std::u16string& path)
{
    return DecodeText(ReadFileBytes(path));
}

} // namespace platform
