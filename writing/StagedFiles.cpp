// SPDX-License-Identifier: MIT
#include "StagedFiles.h"

#include "Interruption.h"
#include "findings/SystemError.h"
#include "findings/TerminalText.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace writing {
namespace {

[[noreturn]] void fail(const std::string& path, int error)
{
    throw OutputError("не удалось записать " + findings::QuotePath(path) + ": " +
                      findings::SystemErrorText(error));
}

// A fresh name in path's folder. Fixed in length, not built from the file's name, so that a
// name that fits leaves room for its temporary.
std::string hiddenName(const std::string& path, const char* suffix)
{
    static std::mt19937_64 numbers{std::random_device{}() ^ static_cast<unsigned>(::getpid())};
    char name[40];
    std::snprintf(name, sizeof name, ".vuvmake-%016llx%s",
                  static_cast<unsigned long long>(numbers()), suffix);
    return (std::filesystem::path(path).parent_path() / name).string();
}

// A new file that nobody else has, created with the usual permissions (0666 less the umask).
std::pair<int, std::string> createTemporary(const std::string& path)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = hiddenName(path, ".tmp");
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
    constexpr std::size_t kPiece = std::size_t{1} << 20; // a signal is noticed between pieces
    while (!bytes.empty()) {
        InterruptGuard::ThrowIfInterrupted();
        const ssize_t written = ::write(fd, bytes.data(), std::min(bytes.size(), kPiece));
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

// The replaced file's permissions and, where allowed, its owner, for the file replacing it.
void keepModeAndOwner(int fd, const std::string& path)
{
    struct stat old {};
    if (::lstat(path.c_str(), &old) != 0 || !S_ISREG(old.st_mode)) {
        return;
    }
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
        // Only root may give a file away; the group may still be one of the user's.
        [[maybe_unused]] const int groupOnly = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    }
    // After chown, which clears the set-user-ID and set-group-ID bits.
    if (::fchmod(fd, old.st_mode & 07777) != 0) {
        fail(path, errno);
    }
}

// "«a» (1)", "«a», «b» (2)" or "«a» … «z» (40)": enough to find them.
std::string someNames(const std::vector<std::string>& paths)
{
    std::string text;
    if (paths.size() <= 3) {
        for (const std::string& path : paths) {
            text += (text.empty() ? "" : ", ") + findings::QuotePath(path);
        }
    } else {
        text = findings::QuotePath(paths.front()) + " … " + findings::QuotePath(paths.back());
    }
    return text + " (" + std::to_string(paths.size()) + ")";
}

} // namespace

StagedFiles::~StagedFiles()
{
    removeTemporaries();
}

void StagedFiles::Stage(const std::string& path, std::string_view bytes)
{
    InterruptGuard::ThrowIfInterrupted();
    auto [fd, temporary] = createTemporary(path);
    staged_.push_back({temporary, path});
    // Not synced to disk: a split list is hundreds of files, and a sync each costs seconds on
    // a busy disk. The rename still keeps a failed or cut-short run from leaving half a file.
    try {
        writeAll(fd, bytes, path);
        if (replace_) {
            keepModeAndOwner(fd, path);
        }
    } catch (...) {
        ::close(fd);
        throw;
    }
    if (::close(fd) != 0) {
        fail(path, errno);
    }
}

void StagedFiles::Remove(const std::string& path)
{
    removals_.push_back(path);
}

void StagedFiles::step() const
{
    if (stepHook_) {
        stepHook_();
    }
    InterruptGuard::ThrowIfInterrupted();
}

void StagedFiles::setAside(const std::string& path, std::vector<SetAside>& moved) const
{
    step();
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) {
            return; // nothing there to keep
        }
        fail(path, errno);
    }
    for (int attempt = 0;; ++attempt) {
        std::string aside = hiddenName(path, ".old");
        const int error = renameNoReplace(path, aside);
        if (error == 0) {
            moved.push_back({path, std::move(aside)});
            return;
        }
        if (error != EEXIST || attempt == 100) {
            fail(path, error);
        }
    }
}

void StagedFiles::Commit()
{
    std::vector<SetAside> moved;
    std::vector<std::string> placed;
    try {
        if (replace_) {
            for (const Staged& file : staged_) {
                setAside(file.path, moved);
            }
        }
        for (const std::string& path : removals_) {
            setAside(path, moved);
        }
        for (const Staged& file : staged_) {
            step();
            if (const int error = renameNoReplace(file.temporary, file.path)) {
                fail(file.path, error);
            }
            placed.push_back(file.path);
        }
    } catch (const Interrupted& interruption) {
        const std::string undone = undo(placed, moved);
        removeTemporaries();
        throw Interrupted(interruption.signal(), undone);
    } catch (const std::exception& error) {
        const std::string undone = undo(placed, moved);
        removeTemporaries();
        throw OutputError(error.what() + ("; " + undone));
    }
    // The new set is in place: a signal now waits until what was set aside is gone.
    for (const SetAside& file : moved) {
        ::unlink(file.aside.c_str());
    }
    staged_.clear();
    removals_.clear();
}

std::string StagedFiles::undo(const std::vector<std::string>& placed,
                              const std::vector<SetAside>& moved) const
{
    for (const std::string& path : placed) {
        ::unlink(path.c_str());
    }
    std::vector<std::string> restored;
    std::string lost;
    for (const SetAside& file : moved) {
        if (const int error = renameNoReplace(file.aside, file.path)) {
            lost += "; не удалось вернуть " + findings::QuotePath(file.path) + " (" +
                    findings::SystemErrorText(error) + "): прежний файл лежит в " +
                    findings::QuotePath(file.aside);
        } else {
            restored.push_back(file.path);
        }
    }
    if (moved.empty()) {
        return "ничего не изменено";
    }
    return (restored.empty() ? std::string("ничего не возвращено")
                             : "прежние файлы возвращены на место: " + someNames(restored)) +
           lost;
}

void StagedFiles::removeTemporaries()
{
    for (const Staged& file : staged_) {
        ::unlink(file.temporary.c_str());
    }
    staged_.clear();
    removals_.clear();
}

} // namespace writing
