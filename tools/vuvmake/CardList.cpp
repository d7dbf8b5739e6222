// SPDX-License-Identifier: MIT
#include "CardList.h"

namespace vuvmake {

void CardList::Reserve(std::size_t textBytes, std::size_t cards)
{
    text_.reserve(textBytes);
    // Each card takes two entries in ends_.
    ends_.reserve(2 * cards);
}

void CardList::Add(std::string_view first, std::string_view second)
{
    // ends_ holds where each side ends. Side i begins where side i-1 ends. Add("ab", "c") gives
    // text "abc" and ends {2, 3}, so side 1 is substr(2, 1), "c".
    text_ += first;
    ends_.push_back(text_.size());
    text_ += second;
    ends_.push_back(text_.size());
}

std::string_view CardList::side(std::size_t index) const
{
    const std::size_t begin = index == 0 ? 0 : ends_[index - 1];
    return std::string_view(text_).substr(begin, ends_[index] - begin);
}

} // namespace vuvmake
