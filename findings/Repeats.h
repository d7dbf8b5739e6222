// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

namespace findings {

inline constexpr std::size_t kNoEarlier = static_cast<std::size_t>(-1);
// Lists up to this long are compared pair by pair, longer ones by sorted hashes.
inline constexpr std::size_t kPairwiseItems = 16;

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

// Sorts packed keys in time proportional to their number: a counting pass puts them in buckets
// by their top bits, and each bucket, a handful of keys, is sorted on its own.
void SortKeys(std::vector<Packed::Key>& keys);

inline void SortKeys(std::vector<Paired::Key>& keys)
{
    std::sort(keys.begin(), keys.end());
}

template <typename Keys, typename TextOf>
std::vector<std::size_t> EarliestSameText(std::size_t count, TextOf textOf)
{
    using Text = decltype(textOf(std::size_t{}));
    std::vector<std::size_t> earliest(count, kNoEarlier);
    std::vector<typename Keys::Key> keys;
    keys.reserve(count);
    const std::hash<Text> hash;
    for (std::size_t i = 0; i < count; ++i) {
        const Text text = textOf(i);
        if (!text.empty()) {
            keys.push_back(Keys::Make(hash(text), i));
        }
    }
    SortKeys(keys);
    // Within a run of equal hashes, in item order, each item is compared with the first item
    // of each text seen so far in the run: one, unless hashes collide. One list serves every
    // run.
    std::vector<std::size_t> texts;
    for (std::size_t run = 0; run < keys.size();) {
        std::size_t end = run + 1;
        while (end < keys.size() && Keys::Hash(keys[end]) == Keys::Hash(keys[run])) {
            ++end;
        }
        if (end - run == 1) {
            run = end; // a hash of its own: most texts, and nothing to compare
            continue;
        }
        texts.clear();
        for (std::size_t k = run; k < end; ++k) {
            const std::size_t item = Keys::Item(keys[k]);
            const Text text = textOf(item);
            const auto same = std::find_if(texts.begin(), texts.end(), [&](std::size_t first) {
                return textOf(first) == text;
            });
            if (same == texts.end()) {
                texts.push_back(item);
            } else {
                earliest[item] = *same;
            }
        }
        run = end;
    }
    return earliest;
}

} // namespace repeats_detail

// For each of items 0..count-1, the first item whose text (textOf(i), a string view) is the
// same, if that is an earlier one, or else kNoEarlier; empty texts have none. Sorting hashes,
// rather than a map of every text, keeps a million items quick and small.
template <typename TextOf>
std::vector<std::size_t> EarliestSameText(std::size_t count, TextOf textOf)
{
    // A short list, such as a file of a few cards, is compared pair by pair: hashing and
    // sorting would cost more than the few comparisons, and take a buffer of keys.
    if (count <= kPairwiseItems) {
        std::vector<std::size_t> earliest(count, kNoEarlier);
        for (std::size_t i = 1; i < count; ++i) {
            const auto text = textOf(i);
            for (std::size_t j = 0; j < i && !text.empty(); ++j) {
                // A repeat's text was matched at its first already.
                if (earliest[j] == kNoEarlier && textOf(j) == text) {
                    earliest[i] = j;
                    break;
                }
            }
        }
        return earliest;
    }
    // Packed keys need a hash of 64 bits, whose top half still tells texts apart.
    if (sizeof(std::size_t) >= 8 && count <= std::numeric_limits<std::uint32_t>::max()) {
        return repeats_detail::EarliestSameText<repeats_detail::Packed>(count, textOf);
    }
    return repeats_detail::EarliestSameText<repeats_detail::Paired>(count, textOf);
}

// The items whose text equals an earlier item's, each with the first such item, in item order.
template <typename TextOf> std::vector<Repeat> FindRepeats(std::size_t count, TextOf textOf)
{
    const std::vector<std::size_t> earliest = EarliestSameText(count, textOf);
    std::vector<Repeat> repeats;
    for (std::size_t i = 0; i < count; ++i) {
        if (earliest[i] != kNoEarlier) {
            repeats.push_back({i, earliest[i]});
        }
    }
    return repeats;
}

} // namespace findings
