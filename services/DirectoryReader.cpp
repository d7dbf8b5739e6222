// SPDX-License-Identifier: MIT
#include "DirectoryReader.h"

#include "FileError.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace services {
namespace {

[[noreturn]] void throwIoError(int error)
{
    if (error == EACCES || error == EPERM) {
        throw FileError("File access denied");
    }
    throw FileError("I/O error " + std::to_string(error));
}

class DirHandle {
public:
    explicit DirHandle(DIR* dir) : dir_(dir) {}
    DirHandle(const DirHandle&) = delete;
    DirHandle& operator=(const DirHandle&) = delete;
    ~DirHandle() { ::closedir(dir_); }
    DIR* get() const { return dir_; }

private:
    DIR* dir_;
};

} // namespace

DirectoryEntries ReadDirectory(const std::string& path)
{
    DIR* opened = ::opendir(path.c_str());
    if (opened == nullptr) {
        throwIoError(errno);
    }
    const DirHandle dir(opened);

    DirectoryEntries entries;
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(dir.get());
        if (entry == nullptr) {
            if (errno != 0) {
                throwIoError(errno);
            }
            break;
        }
        const std::string name = entry->d_name;
        if (name.empty() || name.front() == '.') {
            continue;
        }
        // The entry's type as the folder gives it, where it does: a folder of 100 000 files is
        // then read without a look at any of them.
        bool folder = entry->d_type == DT_DIR;
        if (entry->d_type != DT_DIR && entry->d_type != DT_REG) {
            struct stat info {};
            // Links are followed; a dangling one is neither a folder nor a readable file.
            if (::fstatat(::dirfd(dir.get()), name.c_str(), &info, 0) != 0) {
                continue;
            }
            folder = S_ISDIR(info.st_mode);
        }
        (folder ? entries.folders : entries.files).push_back(name);
    }
    return entries;
}

} // namespace services
