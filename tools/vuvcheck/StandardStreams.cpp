// SPDX-License-Identifier: MIT
#include "StandardStreams.h"

#include "common/SystemError.h"
#include "services/FileError.h"
#include "services/TextFile.h"

#include <cerrno>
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
    return tools::SystemErrorText(error_);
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
    if (const int error = platform::ReadToEnd(STDIN_FILENO, bytes)) {
        throw platform::FileError("не удалось прочитать: " + tools::SystemErrorText(error));
    }
    return bytes;
}

} // namespace vuvcheck
