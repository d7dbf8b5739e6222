// SPDX-License-Identifier: MIT
#include "StandardStreams.h"

#include "findings/SystemError.h"

#include <cerrno>
#include <unistd.h>

namespace vuvcheck {

void Output::Write(std::string_view text)
{
    // After EPIPE or the first error, writes are dropped, so ErrorText reports the first failure.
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
    return findings::SystemErrorText(error_);
}

void Output::failed(int error)
{
    // EPIPE only stops output, so Finish still returns true.
    if (error == EPIPE) {
        readerGone_ = true;
    } else {
        // A zero errno is turned into EIO, so a nonzero error_ always means failure.
        error_ = error == 0 ? EIO : error;
    }
}

} // namespace vuvcheck
