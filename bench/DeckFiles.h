// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace bench {

enum class Encoding { Utf8WithMark, Utf8WithoutMark, Windows1251, Utf16Le };

// A 512-card English–Russian deck as a file of the given encoding would hold it.
std::string Deck512(Encoding encoding);

// 512 cards whose sides, mixed Latin and Cyrillic, fill about `bytes` of UTF-8 with a mark:
// the most text a load can have to decode and store.
std::string LongSides(std::size_t bytes);

// A deck of short cards filling about `bytes` of UTF-8 with a mark; the trainer stores the
// first 512 and only checks the rest is UTF-8.
std::string ManyCards(std::size_t bytes);

// Shapes that make a careless reader or checker quadratic or greedy for memory, each about
// `bytes` long after a declaration and a list tag, UTF-8 with a mark.
struct PathologicalShape {
    const char* name;
    std::string (*make)(std::size_t bytes);
};
const std::vector<PathologicalShape>& PathologicalShapes();

} // namespace bench
