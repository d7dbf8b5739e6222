// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace reading {

// Card sides as they will be written (UTF-8), in a few large blocks: a long list costs little
// more than its text. A list that grows past its room takes a new block rather than copying
// the text it has, so that no moment holds its text twice; no side is split between blocks.
class CardList {
public:
    // Where each side ends is kept in 32 bits: more side text than this is refused.
    static constexpr std::size_t kTextLimit = std::numeric_limits<std::uint32_t>::max();

    explicit CardList(std::size_t textLimit = kTextLimit)
        : limit_(textLimit < kTextLimit ? textLimit : kTextLimit)
    {}

    // Room for about this much side text and this many cards, so that a long list is not
    // copied as it grows.
    void Reserve(std::size_t textBytes, std::size_t cards);
    // Throws PeerFileError, and keeps the list as it was, when the sides would pass the limit.
    void Add(std::string_view first, std::string_view second);

    std::size_t size() const { return ends_.size() / 2; }
    std::string_view First(std::size_t card) const { return side(2 * card); }
    std::string_view Second(std::size_t card) const { return side(2 * card + 1); }

private:
    void append(std::string_view side);
    std::string_view side(std::size_t index) const;

    std::size_t limit_;
    std::size_t textSize_ = 0;
    std::vector<std::string> blocks_;   // each filled only up to the room it was given
    std::vector<std::uint32_t> starts_; // where each block's text starts in the whole
    std::vector<std::uint32_t> ends_;   // where each side ends in the whole
};

} // namespace reading
