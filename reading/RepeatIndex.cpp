// SPDX-License-Identifier: MIT
#include "RepeatIndex.h"

#include "findings/Repeats.h"

namespace reading {

void RepeatIndex::sortKeys()
{
    findings::repeats_detail::SortKeys(keys_);
}

// Moves every item at or past at by by, with no branch: the multiplier is 1 or 0. Adding step
// reaches only the low half, where the item sits, and unsigned wrap turns a negative step into a
// subtraction; for example, item 7 with at 3 and by -2 becomes item 5.
void RepeatIndex::shift(std::size_t at, std::int64_t by)
{
    const auto from = static_cast<std::uint32_t>(at);
    const auto step = static_cast<std::uint64_t>(by); // wraps for a negative step, as meant
    // No branch in the loop: a million keys move in about a millisecond.
    for (Key& key : keys_) {
        key += static_cast<std::uint64_t>(static_cast<std::uint32_t>(key) >= from) * step;
    }
}

void RepeatIndex::add(std::vector<Key> added)
{
    // One key goes in at its upper bound. A batch is sorted and then merged onto the end, rather
    // than inserted key by key.
    if (added.size() == 1) {
        keys_.insert(std::upper_bound(keys_.begin(), keys_.end(), added.front()), added.front());
        return;
    }
    std::sort(added.begin(), added.end());
    const auto middle = static_cast<std::ptrdiff_t>(keys_.size());
    keys_.insert(keys_.end(), added.begin(), added.end());
    std::inplace_merge(keys_.begin(), keys_.begin() + middle, keys_.end());
}

void RepeatIndex::removeKey(Key key)
{
    // Only an exact hash-and-item match is erased; an absent key is left alone.
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), key);
    if (at != keys_.end() && *at == key) {
        keys_.erase(at);
    }
}

void RepeatIndex::eraseAll(std::size_t at, std::size_t count)
{
    // Drops every key whose item lies in [at, end), then moves the later items up by count: at 2
    // and count 3 remove items 2 to 4, and item 7 becomes item 4.
    const std::size_t end = at + count;
    keys_.erase(std::remove_if(keys_.begin(), keys_.end(),
                               [&](Key key) {
                                   const std::size_t item = itemOf(key);
                                   return item >= at && item < end;
                               }),
                keys_.end());
    shift(end, -static_cast<std::int64_t>(count));
}

} // namespace reading
