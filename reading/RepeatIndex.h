// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace reading {

// Which items of a list hold the same text as an earlier one, kept as the list changes a few
// items at a time: one edit in a million cards does not hash and sort them all again. Each item
// is one word, the top half of its text's hash above its place, sorted; equal texts are told
// apart from colliding halves by the texts themselves. Texts are string views of any kind (the
// list's own); empty ones are never repeats. Up to 2^32 - 1 items.
class RepeatIndex {
public:
    using Key = std::uint64_t;

    template <typename Text> static std::uint32_t HashOf(const Text& text)
    {
        const std::size_t hash = std::hash<Text>{}(text);
        if constexpr (sizeof(std::size_t) >= 8) {
            return static_cast<std::uint32_t>(std::uint64_t{hash} >> 32);
        } else {
            return static_cast<std::uint32_t>(hash);
        }
    }

    // The index of items 0..count-1, textOf(i) their texts.
    template <typename TextOf> void Build(std::size_t count, TextOf textOf)
    {
        keys_.clear();
        keys_.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            const auto text = textOf(i);
            if (!text.empty()) {
                keys_.push_back(make(HashOf(text), i));
            }
        }
        sortKeys();
    }

    // count items put in at at, the later ones moving down; textOf(i) the texts by their new
    // places.
    template <typename TextOf> void Insert(std::size_t at, std::size_t count, TextOf textOf)
    {
        shift(at, static_cast<std::int64_t>(count));
        std::vector<Key> added;
        for (std::size_t i = at; i < at + count; ++i) {
            const auto text = textOf(i);
            if (!text.empty()) {
                added.push_back(make(HashOf(text), i));
            }
        }
        add(std::move(added));
    }

    // Items at..at+count-1 taken out, the later ones moving up; textOf(i) their texts, by
    // their places before. A few are looked up by their texts, many in one pass over all.
    template <typename TextOf> void Erase(std::size_t at, std::size_t count, TextOf textOf)
    {
        if (count > kLookedUp) {
            eraseAll(at, count);
            return;
        }
        for (std::size_t i = at; i < at + count; ++i) {
            const auto text = textOf(i);
            if (!text.empty()) {
                removeKey(make(HashOf(text), i));
            }
        }
        shift(at + count, -static_cast<std::int64_t>(count));
    }

    // The item at at now holds after instead of before.
    template <typename Text> void Change(std::size_t at, const Text& before, const Text& after)
    {
        if (!before.empty()) {
            removeKey(make(HashOf(before), at));
        }
        if (!after.empty()) {
            add({make(HashOf(after), at)});
        }
    }

    // The first item with the text of the item at at, if that is an earlier one.
    template <typename TextOf>
    std::optional<std::size_t> Earlier(std::size_t at, TextOf textOf) const
    {
        const auto text = textOf(at);
        if (text.empty()) {
            return std::nullopt;
        }
        std::optional<std::size_t> first;
        forEachWithHash(HashOf(text), [&](std::size_t item) {
            if (!first && textOf(item) == text) {
                first = item;
            }
        });
        if (first && *first < at) {
            return first;
        }
        return std::nullopt;
    }

    // The items holding text, in order.
    template <typename Text, typename TextOf>
    std::vector<std::size_t> Holding(const Text& text, TextOf textOf) const
    {
        std::vector<std::size_t> items;
        if (!text.empty()) {
            forEachWithHash(HashOf(text), [&](std::size_t item) {
                if (textOf(item) == text) {
                    items.push_back(item);
                }
            });
        }
        return items;
    }

    // Hands each item that repeats an earlier one to found(later, earliest), grouped by text.
    template <typename TextOf, typename Found> void ForEachRepeat(TextOf textOf, Found found) const
    {
        // Within a run of equal hashes, in item order, each item is compared with the first item
        // of each text seen so far in the run: one, unless hashes collide.
        std::vector<std::size_t> texts;
        for (std::size_t run = 0; run < keys_.size();) {
            std::size_t end = run + 1;
            while (end < keys_.size() && hashOf(keys_[end]) == hashOf(keys_[run])) {
                ++end;
            }
            if (end - run > 1) {
                texts.clear();
                for (std::size_t k = run; k < end; ++k) {
                    const std::size_t item = itemOf(keys_[k]);
                    const auto text = textOf(item);
                    const auto same =
                        std::find_if(texts.begin(), texts.end(),
                                     [&](std::size_t first) { return textOf(first) == text; });
                    if (same == texts.end()) {
                        texts.push_back(item);
                    } else {
                        found(item, *same);
                    }
                }
            }
            run = end;
        }
    }

    // The two sides' indexes trade places when every card's sides do.
    void Swap(RepeatIndex& other) noexcept { keys_.swap(other.keys_); }

private:
    static Key make(std::uint32_t hash, std::size_t item)
    {
        return std::uint64_t{hash} << 32 | static_cast<std::uint32_t>(item);
    }
    static std::uint32_t hashOf(Key key) { return static_cast<std::uint32_t>(key >> 32); }
    static std::size_t itemOf(Key key) { return static_cast<std::size_t>(key & 0xFFFFFFFFu); }

    template <typename Each> void forEachWithHash(std::uint32_t hash, Each each) const
    {
        for (auto at = std::lower_bound(keys_.begin(), keys_.end(), make(hash, 0));
             at != keys_.end() && hashOf(*at) == hash; ++at) {
            each(itemOf(*at));
        }
    }

    static constexpr std::size_t kLookedUp = 64;

    void eraseAll(std::size_t at, std::size_t count);
    void sortKeys();
    // Every item at or past at moves by by; the keys stay in order, as all of one hash move alike.
    void shift(std::size_t at, std::int64_t by);
    void add(std::vector<Key> added);
    void removeKey(Key key);

    std::vector<Key> keys_;
};

} // namespace reading
