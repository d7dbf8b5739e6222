// SPDX-License-Identifier: MIT
#pragma once

#include <string>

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

} // namespace bench
