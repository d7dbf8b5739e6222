// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace deck {

// The bytes of a UTF-16 text read as its code units where they lie, so that a scan needs no
// decoded copy of the whole text. A trailing odd byte is half a unit and is not part of it.
// Units are read through memcpy: the bytes hold no char16_t objects to point at.
template <std::endian Order> class Utf16Bytes {
public:
    using value_type = char16_t;
    static constexpr std::size_t npos = std::u16string_view::npos;

    Utf16Bytes() = default;
    explicit Utf16Bytes(std::string_view bytes) : bytes_(bytes.data()), size_(bytes.size() / 2) {}

    std::size_t size() const { return size_; }

    char16_t operator[](std::size_t i) const
    {
        char16_t unit;
        std::memcpy(&unit, bytes_ + 2 * i, 2);
        return fromOrder(unit);
    }

    // The first index from `from` on that holds unit, or npos. memchr looks for the unit's low
    // byte, and a hit may be the low byte of another unit ('м' is U+043C, '<' U+003C) or, at
    // an odd place, a high byte: each is checked.
    std::size_t find(char16_t unit, std::size_t from) const
    {
        const auto low = static_cast<unsigned char>(unit & 0xFF);
        std::size_t at = 2 * from + kLowByte;
        const std::size_t end = 2 * size_;
        while (at < end) {
            const void* hit = std::memchr(bytes_ + at, low, end - at);
            if (hit == nullptr) {
                return npos;
            }
            at = static_cast<std::size_t>(static_cast<const char*>(hit) - bytes_);
            if ((at - kLowByte) % 2 == 0 && (*this)[(at - kLowByte) / 2] == unit) {
                return (at - kLowByte) / 2;
            }
            ++at;
        }
        return npos;
    }

    Utf16Bytes substr(std::size_t offset, std::size_t count = npos) const
    {
        offset = std::min(offset, size_);
        return Utf16Bytes(bytes_ + 2 * offset, std::min(count, size_ - offset));
    }

    // The units as text of exactly their length: a copy where the order is the machine's own.
    std::u16string ToText() const
    {
        std::u16string text(size_, u'\0');
        if (size_ != 0) {
            std::memcpy(text.data(), bytes_, 2 * size_);
        }
        if constexpr (Order != std::endian::native) {
            for (char16_t& unit : text) {
                unit = swapped(unit);
            }
        }
        return text;
    }

private:
    Utf16Bytes(const char* bytes, std::size_t size) : bytes_(bytes), size_(size) {}

    static constexpr std::size_t kLowByte = Order == std::endian::little ? 0 : 1;

    static char16_t swapped(char16_t unit) { return static_cast<char16_t>(unit << 8 | unit >> 8); }

    static char16_t fromOrder(char16_t unit)
    {
        if constexpr (Order != std::endian::native) {
            return swapped(unit);
        }
        return unit;
    }

    const char* bytes_ = nullptr;
    std::size_t size_ = 0;
};

} // namespace deck
