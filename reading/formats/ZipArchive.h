// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct zip;
struct zip_file;

namespace reading {

// A zip archive read with libzip from a private copy in the temporary folder (or from memory,
// where that folder cannot take it). What its members may unpack to is bounded
// for the whole archive: 64 times the archive's size or 1 GiB, whichever is smaller, so that a
// small file cannot make vuvmake unpack gigabytes. Throws PeerFileError.
class ZipArchive {
public:
    explicit ZipArchive(std::string bytes);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    static bool LooksLikeZip(std::string_view bytes);

    std::vector<std::string> Names() const;
    bool Has(const std::string& name) const;

    // A member's bytes, whole.
    std::string Read(const std::string& name);

    // A member's bytes in pieces, as they are unpacked.
    class Member {
    public:
        Member(Member&&) noexcept;
        ~Member();
        // The next piece; empty at the end.
        std::string_view Next();

    private:
        friend class ZipArchive;
        Member(ZipArchive& archive, zip_file* file, std::size_t piece, std::uint64_t size);
        ZipArchive* archive_;
        zip_file* file_;
        std::string buffer_;
        std::uint64_t size_;     // as declared, for the progress only
        std::uint64_t read_ = 0; // unpacked so far
    };
    Member Open(const std::string& name);

    // What the archive's members may unpack to in all: a member that is packed again (an Anki
    // collection in zstd) may unpack to as much, charged apart from the member's own bytes.
    std::uint64_t Bound() const { return bound_; }

private:
    std::int64_t index(const std::string& name) const;

    std::string bytes_; // only where there is no private copy
    zip* archive_ = nullptr;
    std::uint64_t bound_ = 0;
    std::uint64_t budget_ = 0; // what may still be unpacked
};

} // namespace reading
