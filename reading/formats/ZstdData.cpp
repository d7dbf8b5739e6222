// SPDX-License-Identifier: MIT
#include "ZstdData.h"

#include "LibraryReasons.h"
#include "PeerFileError.h"

#include <zstd.h>

namespace reading {

bool LooksLikeZstd(std::string_view bytes)
{
    return bytes.starts_with(std::string_view("\x28\xB5\x2F\xFD", 4));
}

void ZstdStream::Free::operator()(ZSTD_DCtx_s* stream) const
{
    ZSTD_freeDStream(stream);
}

ZstdStream::ZstdStream() : stream_(ZSTD_createDStream()), buffer_(ZSTD_DStreamOutSize(), '\0')
{
    if (!stream_) {
        throw std::bad_alloc();
    }
    // A frame's window is what one look-back may need in memory: bounded as the output is.
    ZSTD_DCtx_setParameter(stream_.get(), ZSTD_d_windowLogMax, 27);
}

ZstdStream::~ZstdStream() = default;

void ZstdStream::Feed(std::string_view packed, const std::function<void(std::string_view)>& out,
                      std::uint64_t limit)
{
    ZSTD_inBuffer in{packed.data(), packed.size(), 0};
    // A full output buffer may leave more to flush even once the input is taken; but not at the
    // frame's end, where another call would begin a frame that never comes (and the stream
    // would look cut short whenever it unpacks to a whole number of buffers).
    for (bool full = true; in.pos < in.size || (full && hint_ != 0);) {
        ZSTD_outBuffer chunk{buffer_.data(), buffer_.size(), 0};
        hint_ = ZSTD_decompressStream(stream_.get(), &chunk, &in);
        if (ZSTD_isError(hint_)) {
            throw PeerFileError("сжатые zstd данные не распаковываются: " + ZstdReason(hint_));
        }
        unpacked_ += chunk.pos;
        if (unpacked_ > limit) {
            throw PeerFileError("распакованные данные больше предела (64 размера файла или "
                                "1 ГиБ): такой пакет не читается");
        }
        if (chunk.pos > 0) {
            out(std::string_view(buffer_.data(), chunk.pos));
        }
        full = chunk.pos == chunk.size;
    }
}

void ZstdStream::Finish() const
{
    if (hint_ != 0) {
        throw PeerFileError("сжатые zstd данные обрываются");
    }
}

} // namespace reading
