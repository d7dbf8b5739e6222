// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace reading {

// A file of this run's own in the temporary folder ($TMPDIR, else /tmp): it never has a name,
// or loses it at once, only its owner may read it, and it is gone once closed, however the
// program ends. Nothing is written beside the input. Errors throw findings::InputError.
class PrivateFile {
public:
    PrivateFile();
    ~PrivateFile();
    PrivateFile(PrivateFile&& other) noexcept;
    PrivateFile(const PrivateFile&) = delete;
    PrivateFile& operator=(const PrivateFile&) = delete;
    PrivateFile& operator=(PrivateFile&&) = delete;

    void Append(std::string_view bytes);

    int Descriptor() const { return fd_; }
    std::uint64_t Size() const { return size_; }
    // The first bytes written, up to 16: enough to tell what the file holds.
    std::string_view Start() const { return start_; }

private:
    int fd_ = -1;
    std::uint64_t size_ = 0;
    std::string folder_; // for messages
    std::string start_;
};

} // namespace reading
