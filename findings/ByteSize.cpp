// SPDX-License-Identifier: MIT
#include "ByteSize.h"

#include <array>
#include <charconv>
#include <limits>

namespace findings {
namespace {

// letter is the suffix, accepted in either case; name is the unit's word in messages; shift is the
// power of two of its size.
struct Unit {
    char letter;
    const char* name;
    unsigned shift;
};

// Largest first, so that a size is described in the largest unit that holds it whole.
constexpr std::array<Unit, 4> kUnits = {
    {{'T', "ТиБ", 40}, {'G', "ГиБ", 30}, {'M', "МиБ", 20}, {'K', "КиБ", 10}}};

} // namespace

// from_chars reads only leading digits and takes no sign, so empty text, text without digits
// first, or a number past 64 bits gives nothing, as zero does.
std::optional<std::uint64_t> ParseByteSize(std::string_view text)
{
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end == text.data() || value == 0) {
        return std::nullopt;
    }
    const std::string_view rest(end, static_cast<std::size_t>(text.data() + text.size() - end));
    if (rest.empty()) {
        // A bare byte count must be below 2^63.
        return value >> 63 == 0 ? std::optional(value) : std::nullopt;
    }
    if (rest.size() != 1) {
        return std::nullopt;
    }
    for (const Unit& unit : kUnits) {
        // Adding 'a' - 'A' to the upper-case letter gives its lower case, so "8g" and "8G" both
        // match.
        if (rest[0] == unit.letter || rest[0] == unit.letter + ('a' - 'A')) {
            // Below 2^63, so that one byte more still counts.
            if (value > (std::numeric_limits<std::uint64_t>::max() >> (unit.shift + 1))) {
                // The bound max >> (shift + 1) keeps value << shift below 2^63: for T it is 2^23 -
                // 1, so "8388607T" passes and "8388608T" gives nothing.
                return std::nullopt;
            }
            return value << unit.shift;
        }
    }
    return std::nullopt;
}

// 1572864 bytes is not whole in GiB or MiB, but is 1536 KiB, so it reads "1536 КиБ"; 0 matches no
// unit and reads "0 байт".
std::string DescribeByteSize(std::uint64_t bytes)
{
    for (const Unit& unit : kUnits) {
        const std::uint64_t size = std::uint64_t{1} << unit.shift;
        if (bytes >= size && bytes % size == 0) {
            return std::to_string(bytes >> unit.shift) + " " + unit.name;
        }
    }
    return std::to_string(bytes) + " байт";
}

// Rounds up: one byte past 1 GiB gives "2G", 3000000 bytes give "3M", and exactly 1 GiB is not
// above it, so gives "1024M".
std::string SizeOption(std::uint64_t bytes)
{
    constexpr std::uint64_t kGiB = std::uint64_t{1} << 30;
    constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;
    if (bytes > kGiB) {
        return std::to_string((bytes + kGiB - 1) / kGiB) + "G";
    }
    return std::to_string((bytes + kMiB - 1) / kMiB) + "M";
}

} // namespace findings
