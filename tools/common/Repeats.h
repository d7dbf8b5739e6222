// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

namespace tools {

struct Repeat {
    std::size_t later = 0;
    std::size_t earlier = 0; // the first item with the same text
};

namespace repeats_detail {

// An item's hash and index in one word: the hash's top half above the index, so that equal
// halves sort in item order. Half the room of a pair, which a long list's peak holds.
struct Packed {
    using Key = std::uint64_t;
    static Key Make(std::size_t hash, std::size_t item)
    {
        return std::uint64_t{hash} >> 32 << 32 | std::uint64_t{item};
    }
    static std::uint64_t Hash(Key key) { return key >> 32; }
    static std::size_t Item(Key key) { return static_cast<std::size_t>(key & 0xFFFFFFFFu); }
};

// The same for lists of more than 2^32 items.
struct Paired {
    using Key = std::pair<std::size_t, std::size_t>;
    static Key Make(std::size_t hash, std::size_t item) { return {hash, item}; }
    static std::size_t Hash(const Key& key) { return key.first; }
    static std::size_t Item(const Key& key) { return key.second; }
};

template <typename Keys, typename TextOf>
std::vector<Repeat> FindRepeats(std::size_t count, TextOf textOf)
{
    using Text = decltype(textOf(std::size_t{}));
    std::vector<typename Keys::Key> keyed;
    keyed.reserve(count);
    const std::hash<Text> hash;
    for (std::size_t i = 0; i < count; ++i) {
        if (!textOf(i).empty()) {
            keyed.push_back(Keys::Make(hash(textOf(i)), i));
        }
    }
    std::sort(keyed.begin(), keyed.end());
    std::vector<Repeat> repeats;
    for (std::size_t run = 0; run < keyed.size();) {
        std::size_t end = run + 1;
        while (end < keyed.size() && Keys::Hash(keyed[end]) == Keys::Hash(keyed[run])) {
            ++end;
        }
        // Within a run of equal hashes, in item order, each item is compared with the ones
        // before it; runs are almost always one item long.
        for (std::size_t later = run + 1; later < end; ++later) {
            for (std::size_t earlier = run; earlier < later; ++earlier) {
                if (textOf(Keys::Item(keyed[earlier])) == textOf(Keys::Item(keyed[later]))) {
                    repeats.push_back({Keys::Item(keyed[later]), Keys::Item(keyed[earlier])});
                    break;
                }
            }
        }
        run = end;
    }
    return repeats;
}

} // namespace repeats_detail

// Items 0..count-1 whose text (textOf(i), a string view) equals an earlier item's, each with
// the first such item, in no particular order; empty texts are left out. Sorting hashes,
// rather than a map of every text, keeps long lists quick and small.
template <typename TextOf> std::vector<Repeat> FindRepeats(std::size_t count, TextOf textOf)
{
    // Packed keys need a hash of 64 bits, whose top half still tells texts apart.
    if (sizeof(std::size_t) >= 8 && count <= std::numeric_limits<std::uint32_t>::max()) {
        return repeats_detail::FindRepeats<repeats_detail::Packed>(count, textOf);
    }
    return repeats_detail::FindRepeats<repeats_detail::Paired>(count, textOf);
}

} // namespace tools
