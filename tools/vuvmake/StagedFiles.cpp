// SPDX-License-Identifier: MIT
#include "StagedFiles.h"

#include "common/SystemError.h"
#include "common/TerminalText.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <unistd.h>

namespace vuvmake {
namespace {

[[noreturn]] void fail(const std::string& path, int error)
{
    throw OutputError("не удалось записать «" + tools::EscapeForTerminal(path) +
                      "»: " + tools::SystemErrorText(error));
}

std::string temporaryName(const std::string& path, unsigned number)
{
    const std::filesystem::path target(path);
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, ".%08x", number);
    return (target.parent_path() / ("." + target.filename().string() + suffix + ".tmp")).string();
}

// A new file that nobody else has, created with the usual permissions (0666 less the umask).
std::pair<int, std::string> createTemporary(const std::string& path)
{
    static std::minstd_rand numbers(static_cast<unsigned>(std::random_device()()) ^
                                    static_cast<unsigned>(::getpid()));
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = temporaryName(path, static_cast<unsigned>(numbers()));
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            return {fd, std::move(name)};
        }
        if (errno != EEXIST) {
            fail(path, errno);
        }
    }
    fail(path, EEXIST);
}

void writeAll(int fd, std::string_view bytes, const std::string& path)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail(path, errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

// Renames without replacing: a file that appeared meanwhile is kept.
int renameNoReplace(const std::string& from, const std::string& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return errno;
    }
    // The file system cannot do it in one step: a hard link fails if the name is taken.
    if (::link(from.c_str(), to.c_str()) != 0) {
        return errno;
    }
    ::unlink(from.c_str());
    return 0;
}

} // namespace

StagedFiles::~StagedFiles()
{
    for (const Staged& file : staged_) {
        ::unlink(file.temporary.c_str());
    }
}

void StagedFiles::Stage(const std::string& path, std::string_view bytes)
{
    auto [fd, temporary] = createTemporary(path);
    staged_.push_back({temporary, path});
    // Not synced to disk: a split list is hundreds of files, and a sync each costs seconds on
    // a busy disk. The rename still keeps a failed or cut-short run from leaving half a file.
    try {
        writeAll(fd, bytes, path);
    } catch (...) {
        ::close(fd);
        throw;
    }
    if (::close(fd) != 0) {
        fail(path, errno);
    }
}

void StagedFiles::Commit()
{
    std::vector<std::string> placed;
    for (std::size_t i = 0; i < staged_.size(); ++i) {
        const Staged& file = staged_[i];
        const int error =
            replace_ ? (::rename(file.temporary.c_str(), file.path.c_str()) == 0 ? 0 : errno)
                     : renameNoReplace(file.temporary, file.path);
        if (error != 0) {
            if (!replace_) {
                for (const std::string& path : placed) {
                    ::unlink(path.c_str());
                }
            }
            const std::string failed = file.path;
            for (std::size_t rest = i; rest < staged_.size(); ++rest) {
                ::unlink(staged_[rest].temporary.c_str());
            }
            staged_.clear();
            fail(failed, error);
        }
        placed.push_back(file.path);
    }
    staged_.clear();
}

} // namespace vuvmake
