// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

struct ZSTD_DCtx_s;

namespace reading {

bool LooksLikeZstd(std::string_view bytes);

// zstd-compressed bytes unpacked as they come, in pieces, so that neither the packed nor the
// unpacked bytes need to be held whole. Refused (PeerFileError) when damaged, cut short, or
// when what it unpacks passes the limit it is given.
class ZstdStream {
public:
    ZstdStream();
    ~ZstdStream();
    ZstdStream(const ZstdStream&) = delete;
    ZstdStream& operator=(const ZstdStream&) = delete;

    // Unpacks the next packed piece; each unpacked piece goes to out. limit: what everything
    // unpacked so far may come to.
    void Feed(std::string_view packed, const std::function<void(std::string_view)>& out,
              std::uint64_t limit);
    // After the last packed piece: throws when the data stops within a frame.
    void Finish() const;

private:
    struct Free {
        void operator()(ZSTD_DCtx_s* stream) const;
    };
    std::unique_ptr<ZSTD_DCtx_s, Free> stream_;
    std::string buffer_;
    std::uint64_t unpacked_ = 0;
    std::size_t hint_ = 1; // what the last call said is left of the frame; 0 at its end
};

} // namespace reading
