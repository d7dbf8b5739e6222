// SPDX-License-Identifier: MIT
#include "CardList.h"

#include "reading/formats/PeerFileError.h"

#include <algorithm>

namespace reading {
namespace {

// Blocks of at least this much, and a quarter of the text so far: a gigabyte takes a few dozen.
// Room a block is given but never filled is never touched either, so the system lends it no
// pages. Small, so that a list of a few cards does not ask for a large block (which the
// allocator maps and unmaps on its own, on every list, and AddressSanitizer costlier still).
constexpr std::size_t kBlockBytes = std::size_t{16} << 10;

} // namespace

void CardList::Reserve(std::size_t textBytes, std::size_t cards)
{
    if (blocks_.empty() && textBytes > 0) {
        blocks_.emplace_back().reserve(std::min(textBytes, limit_));
        starts_.push_back(0);
    }
    ends_.reserve(2 * cards);
}

void CardList::Add(std::string_view first, std::string_view second)
{
    if (first.size() + second.size() > limit_ - textSize_) {
        // Caught wherever a list is read, as a file that cannot be read as a word list is.
        throw PeerFileError(
            "в сторонах карточек больше 4 ГиБ текста: разделите список на несколько файлов");
    }
    append(first);
    append(second);
}

void CardList::append(std::string_view side)
{
    if (blocks_.empty() || blocks_.back().capacity() - blocks_.back().size() < side.size()) {
        std::string& block = blocks_.emplace_back();
        block.reserve(std::max({side.size(), kBlockBytes, textSize_ / 4}));
        starts_.push_back(static_cast<std::uint32_t>(textSize_));
    }
    blocks_.back() += side;
    textSize_ += side.size();
    ends_.push_back(static_cast<std::uint32_t>(textSize_));
}

std::string_view CardList::side(std::size_t index) const
{
    const std::uint32_t begin = index == 0 ? 0 : ends_[index - 1];
    const std::uint32_t end = ends_[index];
    if (begin == end) {
        return {};
    }
    // The last block that starts at or before the side: most lists have one.
    std::size_t block = blocks_.size() - 1;
    if (starts_[block] > begin) {
        block = static_cast<std::size_t>(std::upper_bound(starts_.begin(), starts_.end(), begin) -
                                         starts_.begin() - 1);
    }
    return std::string_view(blocks_[block]).substr(begin - starts_[block], end - begin);
}

} // namespace reading
