// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vuvmake {

// Card sides as they will be written (UTF-8), all in one buffer: a long list costs little more
// than its text.
class CardList {
public:
    // Room for about this much side text and this many cards, so that a long list is not
    // copied as it grows.
    void Reserve(std::size_t textBytes, std::size_t cards);
    void Add(std::string_view first, std::string_view second);

    std::size_t size() const { return ends_.size() / 2; }
    std::string_view First(std::size_t card) const { return side(2 * card); }
    std::string_view Second(std::size_t card) const { return side(2 * card + 1); }

private:
    std::string_view side(std::size_t index) const;

    std::string text_;
    std::vector<std::size_t> ends_;
};

} // namespace vuvmake
