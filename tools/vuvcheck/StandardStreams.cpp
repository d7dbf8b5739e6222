// SPDX-License-Identifier: MIT
#include "StandardStreams.h"

#include "platform/FileError.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace vuvcheck {

void Output::Write(std::string_view text)
{
    if (readerGone_ || error_ != 0) {
        return;
    }
    if (std::fwrite(text.data(), 1, text.size(), stream_) != text.size()) {
        failed(errno);
    }
}

bool Output::Finish()
{
    if (!readerGone_ && error_ == 0 && std::fflush(stream_) != 0) {
        failed(errno);
    }
    return error_ == 0;
}

std::string Output::ErrorText() const
{
    return std::strerror(error_);
}

void Output::failed(int error)
{
    if (error == EPIPE) {
        readerGone_ = true;
    } else {
        error_ = error == 0 ? EIO : error;
    }
}

std::string ReadStandardInput()
{
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw platform::FileError(std::string("Cannot read standard input. ") +
                                      std::strerror(errno));
        }
        if (got == 0) {
            return bytes;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

} // namespace vuvcheck
