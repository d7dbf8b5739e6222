// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace tools {

struct Repeat {
    std::size_t later = 0;
    std::size_t earlier = 0; // the first item with the same text
};

// Items 0..count-1 whose text (textOf(i), a string view) equals an earlier item's, each with
// the first such item, in no particular order; empty texts are left out. Sorting hashes,
// rather than a map of every text, keeps long lists quick and small.
template <typename TextOf> std::vector<Repeat> FindRepeats(std::size_t count, TextOf textOf)
{
    using Text = decltype(textOf(std::size_t{}));
    std::vector<std::pair<std::size_t, std::size_t>> keyed; // hash, item
    keyed.reserve(count);
    const std::hash<Text> hash;
    for (std::size_t i = 0; i < count; ++i) {
        if (!textOf(i).empty()) {
            keyed.emplace_back(hash(textOf(i)), i);
        }
    }
    std::sort(keyed.begin(), keyed.end());
    std::vector<Repeat> repeats;
    for (std::size_t run = 0; run < keyed.size();) {
        std::size_t end = run + 1;
        while (end < keyed.size() && keyed[end].first == keyed[run].first) {
            ++end;
        }
        // Within a run of equal hashes, in item order, each item is compared with the ones
        // before it; runs are almost always one item long.
        for (std::size_t later = run + 1; later < end; ++later) {
            for (std::size_t earlier = run; earlier < later; ++earlier) {
                if (textOf(keyed[earlier].second) == textOf(keyed[later].second)) {
                    repeats.push_back({keyed[later].second, keyed[earlier].second});
                    break;
                }
            }
        }
        run = end;
    }
    return repeats;
}

} // namespace tools
