// SPDX-License-Identifier: MIT
#include "PrivateFile.h"

#include "findings/InputFile.h"
#include "findings/SystemError.h"
#include "findings/TerminalText.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace reading {
namespace {

// Append copies at most this many of the file's first bytes into start_, so telling what the file
// holds keeps only a few bytes in memory, whatever the file's size.
constexpr std::size_t kStart = 16;

std::string temporaryFolder()
{
    const char* folder = std::getenv("TMPDIR");
    // An unset TMPDIR and an empty one both fall back to /tmp.
    return folder != nullptr && *folder != '\0' ? folder : "/tmp";
}

} // namespace

PrivateFile::PrivateFile() : folder_(temporaryFolder())
{
    // A file made without a name cannot be left behind; where the file system cannot do that,
    // the name is taken away as soon as the file is open.
    fd_ = ::open(folder_.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        // mkostemp replaces the six X's in place, so pattern then holds the real name that unlink
        // removes; the open descriptor still reads and writes the file after that.
        std::string pattern = folder_ + "/kalvoro-XXXXXX";
        fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (fd_ >= 0) {
            ::unlink(pattern.c_str());
        }
    }
    if (fd_ < 0) {
        throw findings::InputError("не удалось создать временный файл в папке «" +
                                   findings::EscapeForTerminal(folder_) +
                                   "» (её задаёт TMPDIR): " + findings::SystemErrorText(errno));
    }
}

PrivateFile::~PrivateFile()
{
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

PrivateFile::PrivateFile(PrivateFile&& other) noexcept
    : fd_(other.fd_), size_(other.size_), folder_(std::move(other.folder_)),
      start_(std::move(other.start_))
{
    // The moved-from object is left with -1, so its destructor does not close the descriptor the
    // new one now owns.
    other.fd_ = -1;
}

void PrivateFile::Append(std::string_view bytes)
{
    // start_ fills across calls: appending 10 bytes and then 10 more keeps 10, then 6.
    if (start_.size() < kStart) {
        start_.append(bytes.substr(0, kStart - start_.size()));
    }
    while (!bytes.empty()) {
        // write may take fewer bytes than asked. The loop sends the rest, and a call cut off by a
        // signal (EINTR) is tried again.
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw findings::InputError("не удалось записать временный файл в папке «" +
                                       findings::EscapeForTerminal(folder_) +
                                       "» (её задаёт TMPDIR): " + findings::SystemErrorText(errno));
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
        // size_ counts only bytes the system accepted.
        size_ += static_cast<std::uint64_t>(written);
    }
}

} // namespace reading
