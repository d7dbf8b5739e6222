// SPDX-License-Identifier: MIT
#pragma once

// The bit rules of UTF-8 sequences and UTF-16 surrogates, for the decoders and for every scan
// that walks characters. Nothing here validates more than it says: which leads, lengths and
// code points a reader accepts is its own rule. Bytes are passed as their values, 0 to 255.

#include <cstddef>

namespace services {

inline constexpr char32_t kHighSurrogateFirst = 0xD800;
inline constexpr char32_t kHighSurrogateLast = 0xDBFF;
inline constexpr char32_t kLowSurrogateFirst = 0xDC00;
inline constexpr char32_t kLowSurrogateLast = 0xDFFF;
// The first code point that takes a surrogate pair, or four UTF-8 bytes.
inline constexpr char32_t kFirstSupplementary = 0x10000;
inline constexpr char32_t kLastCodePoint = 0x10FFFF;

constexpr bool IsHighSurrogate(char32_t c)
{
    return c >= kHighSurrogateFirst && c <= kHighSurrogateLast;
}

constexpr bool IsLowSurrogate(char32_t c)
{
    return c >= kLowSurrogateFirst && c <= kLowSurrogateLast;
}

constexpr bool IsSurrogate(char32_t c)
{
    return c >= kHighSurrogateFirst && c <= kLowSurrogateLast;
}

// The code point a high and a low surrogate stand for.
constexpr char32_t CombineSurrogates(char32_t high, char32_t low)
{
    return kFirstSupplementary + ((high - kHighSurrogateFirst) << 10) + (low - kLowSurrogateFirst);
}

// The halves of a code point past U+FFFF. Only its low twenty bits above U+10000 count, so even
// a value out of range gives two surrogates.
constexpr char16_t HighSurrogateOf(char32_t cp)
{
    return static_cast<char16_t>(kHighSurrogateFirst +
                                 (((cp - kFirstSupplementary) >> 10) & 0x3FF));
}

constexpr char16_t LowSurrogateOf(char32_t cp)
{
    return static_cast<char16_t>(kLowSurrogateFirst + (cp & 0x3FF));
}

// Writes cp as one UTF-16 unit, or a pair past U+FFFF, and returns where writing stopped.
template <typename Out> constexpr Out WriteUtf16(char32_t cp, Out out)
{
    if (cp < kFirstSupplementary) {
        *out++ = static_cast<char16_t>(cp);
    } else {
        *out++ = HighSurrogateOf(cp);
        *out++ = LowSurrogateOf(cp);
    }
    return out;
}

// 10xxxxxx: a byte that only continues a sequence.
constexpr bool IsUtf8Continuation(unsigned byte)
{
    return (byte & 0xC0) == 0x80;
}

// A lead byte that can begin a valid sequence of two to four bytes: 0xC0 and 0xC1 begin only
// overlong forms, 0xF5 and up only values past U+10FFFF.
constexpr bool IsUtf8MultiByteLead(unsigned byte)
{
    return byte >= 0xC2 && byte <= 0xF4;
}

// The length a sequence has by its lead byte's high bits alone: 1 for ASCII and for a stray
// continuation byte, 4 for every lead from 0xF0 on.
constexpr std::size_t Utf8LengthByLead(unsigned lead)
{
    return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}

// The code point's bits a lead byte holds, in a sequence of length (2 to 4) bytes.
constexpr char32_t Utf8LeadBits(unsigned lead, std::size_t length)
{
    return lead & (0x7Fu >> length);
}

// The code point so far with the six bits of the next continuation byte after it.
constexpr char32_t AppendUtf8Continuation(char32_t cp, unsigned byte)
{
    return (cp << 6) | (byte & 0x3Fu);
}

// The least code point a sequence of length bytes may hold; less is an overlong form.
constexpr char32_t Utf8ShortestOf(std::size_t length)
{
    return length == 2 ? 0x80 : length == 3 ? 0x800 : length == 4 ? kFirstSupplementary : 0;
}

// Writes cp in UTF-8, one to four bytes, and returns where writing stopped. cp is not checked.
template <typename Out> constexpr Out WriteUtf8(char32_t cp, Out out)
{
    if (cp < 0x80) {
        *out++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
        *out++ = static_cast<char>(0xC0 | (cp >> 6));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < kFirstSupplementary) {
        *out++ = static_cast<char>(0xE0 | (cp >> 12));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (cp >> 18));
        *out++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

} // namespace services
