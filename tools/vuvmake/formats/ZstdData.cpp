// SPDX-License-Identifier: MIT
#include "ZstdData.h"

#include "PeerFileError.h"

#include <memory>
#include <zstd.h>

namespace vuvmake {
namespace {

// A deleter for unique_ptr, so the stream is freed on every exit, the throws included.
struct StreamFree {
    void operator()(ZSTD_DStream* stream) const { ZSTD_freeDStream(stream); }
};

} // namespace

bool LooksLikeZstd(std::string_view bytes)
{
    return bytes.starts_with(std::string_view("\x28\xB5\x2F\xFD", 4));
}

std::string UnpackZstd(std::string_view packed, std::uint64_t limit)
{
    std::unique_ptr<ZSTD_DStream, StreamFree> stream(ZSTD_createDStream());
    if (!stream) {
        throw std::bad_alloc();
    }
    // A frame's window is what one look-back may need in memory: bounded as the output is.
    ZSTD_DCtx_setParameter(stream.get(), ZSTD_d_windowLogMax, 27);
    std::string out;
    std::string buffer(ZSTD_DStreamOutSize(), '\0');
    ZSTD_inBuffer in{packed.data(), packed.size(), 0};
    // last starts non-zero, so at least one decompress call is made.
    std::size_t last = 1;
    // Runs until all input is consumed and the decoder returns 0, meaning the frame is complete
    // and flushed.
    while (in.pos < in.size || last != 0) {
        ZSTD_outBuffer chunk{buffer.data(), buffer.size(), 0};
        last = ZSTD_decompressStream(stream.get(), &chunk, &in);
        if (ZSTD_isError(last)) {
            throw PeerFileError(std::string("сжатые zstd данные повреждены: ") +
                                ZSTD_getErrorName(last));
        }
        // Checked before appending, so `out` never grows beyond `limit`.
        if (out.size() + chunk.pos > limit) {
            throw PeerFileError("распакованные данные больше предела (64 размера файла или "
                                "1 ГиБ): такой пакет не читается");
        }
        out.append(buffer.data(), chunk.pos);
        // Input is used up, no output came and the frame is unfinished: no later call could make
        // progress.
        if (chunk.pos == 0 && in.pos == in.size && last != 0) {
            throw PeerFileError("сжатые zstd данные обрываются");
        }
    }
    return out;
}

} // namespace vuvmake
