// SPDX-License-Identifier: MIT
#include "Repeats.h"

#include <utility>

namespace findings::repeats_detail {

void SortKeys(std::vector<Packed::Key>& keys)
{
    constexpr int kBucketBits = 16;
    constexpr int kShift = 64 - kBucketBits;
    // The buckets pay off only when there are more keys than buckets; for a short list, setting
    // up 65 536 of them would cost more than the sort.
    if (keys.size() < (std::size_t(1) << kBucketBits)) {
        std::sort(keys.begin(), keys.end());
        return;
    }
    std::vector<std::size_t> starts((std::size_t(1) << kBucketBits) + 1, 0);
    for (const std::uint64_t key : keys) {
        ++starts[(key >> kShift) + 1];
    }
    for (std::size_t b = 1; b < starts.size(); ++b) {
        starts[b] += starts[b - 1];
    }
    std::vector<std::uint64_t> sorted(keys.size());
    std::vector<std::size_t> next(starts.begin(), starts.end() - 1);
    for (const std::uint64_t key : keys) {
        sorted[next[key >> kShift]++] = key;
    }
    for (std::size_t b = 0; b + 1 < starts.size(); ++b) {
        std::sort(sorted.begin() + static_cast<std::ptrdiff_t>(starts[b]),
                  sorted.begin() + static_cast<std::ptrdiff_t>(starts[b + 1]));
    }
    keys = std::move(sorted);
}

} // namespace findings::repeats_detail
