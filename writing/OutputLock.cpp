// SPDX-License-Identifier: MIT
#include "OutputLock.h"

#include "Interruption.h"
#include "StagedFiles.h"
#include "findings/SystemError.h"
#include "findings/TerminalText.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace writing {
namespace {

// FNV-1a: stable across runs and builds, which std::hash need not be.
std::uint64_t nameHash(const std::string& name)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : name) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    return hash;
}

bool sameFile(int fd, const std::string& path)
{
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

} // namespace

std::string OutputLock::LockFilePath(const std::string& output)
{
    const std::filesystem::path path(output);
    char name[40];
    std::snprintf(name, sizeof name, ".vuvmake-%016llx.lock",
                  static_cast<unsigned long long>(nameHash(path.filename().string())));
    return (path.parent_path() / name).string();
}

OutputLock::OutputLock(const std::string& output, std::chrono::milliseconds wait,
                       const std::function<void()>& waiting)
    : path_(LockFilePath(output))
{
    const auto deadline = std::chrono::steady_clock::now() + wait;
    bool told = false;
    for (;;) {
        InterruptGuard::ThrowIfInterrupted();
        const int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0) {
            // The output's own name says best where the trouble is.
            throw OutputError("не удалось записать " + findings::QuotePath(output) + ": " +
                              findings::SystemErrorText(errno));
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // A holder that let go removed the file it locked: the lock is the file now named.
            if (sameFile(fd, path_)) {
                fd_ = fd;
                return;
            }
            ::close(fd);
            continue;
        }
        const int error = errno;
        ::close(fd);
        if (error != EWOULDBLOCK && error != EINTR) {
            // A file system without locks: the run goes on as it did before there were any.
            if (error == ENOLCK || error == EOPNOTSUPP) {
                ::unlink(path_.c_str());
                path_.clear();
                return;
            }
            throw OutputError("не удалось записать " + findings::QuotePath(output) + ": " +
                              findings::SystemErrorText(error));
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            throw OutputError(findings::QuotePath(output),
                              {findings::RemedyKind::OtherRunWrites,
                               std::to_string((wait.count() + 999) / 1000)});
        }
        if (!told) {
            told = true;
            waiting();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

OutputLock::~OutputLock()
{
    if (fd_ >= 0) {
        // Removed while still held, so that no other run can lock a file about to vanish.
        ::unlink(path_.c_str());
        ::close(fd_);
    }
}

} // namespace writing
