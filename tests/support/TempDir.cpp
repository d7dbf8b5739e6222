// SPDX-License-Identifier: MIT
#include "TempDir.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace testing_support {

// mkdtemp replaces the trailing X's of the pattern in place, so the string is both the request and
// the result. path_ is set only after that succeeds, and a failure throws, so every constructed
// TempDir owns a real folder.
TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "kalvoro-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed for " + pattern);
    }
    path_ = pattern;
}

TempDir::~TempDir()
{
    // Every filesystem call here reports into this error_code instead of throwing, because a
    // destructor that throws during unwinding ends the program. If the folder is already gone, the
    // loop simply does not run.
    std::error_code ignored;
    // Tests may take permissions away; give them back so everything can be removed.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
        // Owner rights are added to each entry when it is visited, before the iterator steps into
        // it. A folder whose read or execute bit a test removed can therefore still be entered and
        // emptied. The add option keeps the entry's other bits.
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
    }
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TempDir::WriteFile(const std::filesystem::path& relative,
                                         std::string_view bytes) const
{
    const std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    // trunc lets a second write of the same name replace the old contents. A failed open leaves
    // the stream failed, so the single check after the write covers both open and write errors.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
    return file;
}

std::filesystem::path TempDir::MakeDir(const std::filesystem::path& relative) const
{
    const std::filesystem::path dir = path_ / relative;
    // create_directories also accepts a folder that already exists, so repeated calls with the
    // same name return the same path.
    std::filesystem::create_directories(dir);
    return dir;
}

} // namespace testing_support
