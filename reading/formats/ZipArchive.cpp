// SPDX-License-Identifier: MIT
#include "ZipArchive.h"

#include "LibraryReasons.h"
#include "PeerFileError.h"
#include "PrivateFile.h"
#include "ReadControl.h"
#include "findings/InputFile.h"

#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <zip.h>

namespace reading {
namespace {

// The unpacked bytes allowed are 64 per archive byte, at most 1 GiB: a 10 MB file may unpack to
// 640 MB, a 100 MB file only to 1 GiB.
constexpr std::uint64_t kMostUnpacked = std::uint64_t{1} << 30;
constexpr std::uint64_t kUnpackedPerByte = 64;
constexpr std::uint64_t kPiece = 64 * 1024;

[[noreturn]] void damaged(const std::string& why)
{
    throw PeerFileError("zip-архив повреждён: " + why);
}

[[noreturn]] void tooLarge()
{
    throw PeerFileError("распакованные данные архива больше предела (64 размера файла или 1 ГиБ): "
                        "такой архив не читается");
}

// The archive's bytes moved to a private file for libzip to read from, so that they are not held
// in memory beside the cards made from them; nullptr where the temporary folder cannot take
// them, and they stay in memory.
zip_source_t* privateSource(const std::string& bytes, zip_error_t* error)
{
    // A temporary file that cannot be made throws InputError, which sends the bytes back to
    // memory.
    try {
        PrivateFile file;
        file.Append(bytes);
        // The stream has a descriptor of its own, which keeps the file once this one closes.
        const int fd = ::dup(file.Descriptor());
        FILE* stream = fd >= 0 ? ::fdopen(fd, "rb") : nullptr;
        // When fdopen fails the duplicated descriptor is closed here, as no stream owns it.
        if (stream == nullptr) {
            if (fd >= 0) {
                ::close(fd);
            }
            return nullptr;
        }
        // Start 0 and length -1 read the whole file; the source takes over the stream only when it
        // is made, so on failure the stream is closed here.
        zip_source_t* source = zip_source_filep_create(stream, 0, -1, error);
        if (source == nullptr) {
            std::fclose(stream);
        }
        return source;
    } catch (const findings::InputError&) {
        return nullptr;
    }
}

} // namespace

// The bound is worked out from the size before the bytes are moved away, and budget_ then shrinks
// with every member read, so all members share one limit.
ZipArchive::ZipArchive(std::string bytes)
    : bound_(std::min(kMostUnpacked, kUnpackedPerByte * bytes.size())), budget_(bound_)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = privateSource(bytes, &error);
    if (source == nullptr) {
        // The buffer source reads from bytes_ without owning it, so the bytes must live as long as
        // the archive.
        bytes_ = std::move(bytes);
        source = zip_source_buffer_create(bytes_.data(), bytes_.size(), 0, &error);
    }
    std::string().swap(bytes); // assigning an empty string would keep the buffer
    if (source == nullptr) {
        const std::string why = ZipReason(zip_error_code_zip(&error));
        zip_error_fini(&error);
        damaged(why);
    }
    // When opening fails the source is still ours to free; once opened, the archive owns it.
    archive_ = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (archive_ == nullptr) {
        zip_source_free(source);
        const std::string why = ZipReason(zip_error_code_zip(&error));
        zip_error_fini(&error);
        damaged(why);
    }
    zip_error_fini(&error);
}

ZipArchive::~ZipArchive()
{
    zip_discard(archive_);
}

// True for a local file header or an end-of-central-directory record, the latter being how an
// archive with no members starts.
bool ZipArchive::LooksLikeZip(std::string_view bytes)
{
    return bytes.starts_with(std::string_view("PK\x03\x04", 4)) ||
           bytes.starts_with(std::string_view("PK\x05\x06", 4));
}

// Entries whose name libzip cannot give are left out.
std::vector<std::string> ZipArchive::Names() const
{
    std::vector<std::string> names;
    const zip_int64_t count = zip_get_num_entries(archive_, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        if (const char* name = zip_get_name(archive_, static_cast<zip_uint64_t>(i), 0)) {
            names.emplace_back(name);
        }
    }
    return names;
}

std::int64_t ZipArchive::index(const std::string& name) const
{
    return zip_name_locate(archive_, name.c_str(), 0);
}

bool ZipArchive::Has(const std::string& name) const
{
    return index(name) >= 0;
}

// Each piece counts against the shared budget, so reading a member whole can still throw tooLarge.
std::string ZipArchive::Read(const std::string& name)
{
    std::string bytes;
    Member member = Open(name);
    for (std::string_view piece = member.Next(); !piece.empty(); piece = member.Next()) {
        bytes.append(piece);
    }
    return bytes;
}

ZipArchive::Member ZipArchive::Open(const std::string& name)
{
    const std::int64_t at = index(name);
    if (at < 0) {
        damaged("нет файла " + name);
    }
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive_, static_cast<zip_uint64_t>(at), 0, &stat) != 0) {
        damaged(ZipReason(zip_error_code_zip(zip_get_error(archive_))));
    }
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 && stat.encryption_method != ZIP_EM_NONE) {
        throw PeerFileError("файл защищён паролем; снимите пароль и сохраните его заново "
                            "(таблицу — как .ods, .xlsx или CSV)");
    }
    // The declared size is checked first, the real one as it unpacks: either may lie.
    if ((stat.valid & ZIP_STAT_SIZE) != 0 && stat.size > budget_) {
        tooLarge();
    }
    zip_file_t* file = zip_fopen_index(archive_, static_cast<zip_uint64_t>(at), 0);
    if (file == nullptr) {
        damaged(ZipReason(zip_error_code_zip(zip_get_error(archive_))));
    }
    // Pieces of 64 KB, or one for a small member (a sheet's rels, a mimetype).
    const std::uint64_t piece = (stat.valid & ZIP_STAT_SIZE) != 0 ? stat.size + 1 : kPiece;
    return Member(*this, file, static_cast<std::size_t>(std::min(piece, kPiece)),
                  (stat.valid & ZIP_STAT_SIZE) != 0 ? stat.size : 0);
}

ZipArchive::Member::Member(ZipArchive& archive, zip_file* file, std::size_t piece,
                           std::uint64_t size)
    : archive_(&archive), file_(file), buffer_(piece, '\0'), size_(size)
{}

// The moved-from member gives up its file, so only one destructor closes it.
ZipArchive::Member::Member(Member&& other) noexcept
    : archive_(other.archive_), file_(other.file_), buffer_(std::move(other.buffer_)),
      size_(other.size_), read_(other.read_)
{
    other.file_ = nullptr;
}

ZipArchive::Member::~Member()
{
    if (file_ != nullptr) {
        zip_fclose(file_);
    }
}

// An empty view marks the member's end. Progress is reported as bytes read so far against the
// declared size, which is 0 when unknown.
std::string_view ZipArchive::Member::Next()
{
    CheckCancelled();
    const zip_int64_t got = zip_fread(file_, buffer_.data(), buffer_.size());
    if (got < 0) {
        damaged(ZipReason(zip_error_code_zip(zip_file_get_error(file_))));
    }
    const auto size = static_cast<std::uint64_t>(got);
    // This is the real size as it unpacks, caught even when the declared one lied.
    if (size > archive_->budget_) {
        tooLarge();
    }
    archive_->budget_ -= size;
    read_ += size;
    ReportRead(read_, size_);
    return {buffer_.data(), static_cast<std::size_t>(size)};
}

} // namespace reading
