// SPDX-License-Identifier: MIT
#include "TextDecoding.h"

#include "Utf8.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace services {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

// Windows-1251 from 0x80 to 0xBF; 0xC0 to 0xFF are U+0410 to U+044F in order.
// 0x98 is unassigned in the code page and passes through as U+0098.
constexpr std::array<char16_t, 64> kWindows1251High = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // B8
};

std::uint8_t byteAt(std::string_view bytes, std::size_t i)
{
    return static_cast<std::uint8_t>(bytes[i]);
}

constexpr char16_t windows1251Unit(std::uint8_t b)
{
    if (b < 0x80) {
        return b;
    }
    if (b < 0xC0) {
        return kWindows1251High[b - 0x80u];
    }
    return static_cast<char16_t>(0x0410 + (b - 0xC0u));
}

// Length of the valid UTF-8 sequence at i and its code point, or 0 when it is not valid.
std::size_t utf8Sequence(std::string_view bytes, std::size_t i, char32_t& cp)
{
    const std::uint8_t lead = byteAt(bytes, i);
    if (lead < 0x80) {
        cp = lead;
        return 1;
    }
    if (!IsUtf8MultiByteLead(lead)) {
        return 0;
    }
    const std::size_t length = Utf8LengthByLead(lead);
    if (bytes.size() - i < length) {
        return 0;
    }
    cp = Utf8LeadBits(lead, length);
    for (std::size_t k = 1; k < length; ++k) {
        const std::uint8_t next = byteAt(bytes, i + k);
        if (!IsUtf8Continuation(next)) {
            return 0;
        }
        cp = AppendUtf8Continuation(cp, next);
    }
    if (cp < Utf8ShortestOf(length) || cp > kLastCodePoint || IsSurrogate(cp)) {
        return 0;
    }
    return length;
}

// Strict UTF-8 from bytes[i], writing code units at out when Write is set, until the end or
// until out comes near outLimit. Returns false at a byte that does not start a valid
// sequence, with i on it. Card files are mostly ASCII markup and two-byte letters, so those
// take short paths; everything else goes through utf8Sequence.
template <bool Write>
bool walkUtf8(std::string_view bytes, std::size_t& i, char16_t*& out, const char16_t* outLimit)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    while (i < n && (!Write || outLimit - out >= 8)) {
        if (i + 8 <= n) {
            std::uint64_t word = 0;
            std::memcpy(&word, p + i, 8);
            if ((word & 0x8080808080808080ULL) == 0) {
                if constexpr (Write) {
                    for (std::size_t k = 0; k < 8; ++k) {
                        out[k] = p[i + k];
                    }
                    out += 8;
                }
                i += 8;
                continue;
            }
        }
        const unsigned char lead = p[i];
        if (lead < 0x80) {
            if constexpr (Write) {
                *out++ = lead;
            }
            ++i;
            continue;
        }
        if (lead >= 0xC2 && lead <= 0xDF && i + 1 < n && IsUtf8Continuation(p[i + 1])) {
            if constexpr (Write) {
                *out++ =
                    static_cast<char16_t>(AppendUtf8Continuation(Utf8LeadBits(lead, 2), p[i + 1]));
            }
            i += 2;
            continue;
        }
        char32_t cp = 0;
        const std::size_t length = utf8Sequence(bytes, i, cp);
        if (length == 0) {
            return false;
        }
        if constexpr (Write) {
            out = WriteUtf16(cp, out);
        }
        i += length;
    }
    return true;
}

std::u16string decodeUtf16(std::string_view bytes, bool bigEndian)
{
    // A trailing odd byte is half a code unit and is dropped.
    std::u16string out(bytes.size() / 2, u'\0');
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t high = bigEndian ? 0 : 1;
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = static_cast<char16_t>((p[2 * i + high] << 8) | p[2 * i + 1 - high]);
    }
    return out;
}

bool startsWith(std::string_view bytes, std::string_view prefix)
{
    return bytes.substr(0, prefix.size()) == prefix;
}

// The encoding a byte-order mark names, if any; without one, UTF-8 until proven otherwise.
EncodingChoice markOf(std::string_view bytes)
{
    if (startsWith(bytes, "\xEF\xBB\xBF")) {
        return {TextEncoding::Utf8WithMark, 3, std::nullopt};
    }
    if (startsWith(bytes, "\xFF\xFE")) {
        return {TextEncoding::Utf16LeWithMark, 2, std::nullopt};
    }
    if (startsWith(bytes, "\xFE\xFF")) {
        return {TextEncoding::Utf16BeWithMark, 2, std::nullopt};
    }
    return {TextEncoding::Utf8WithoutMark, 0, std::nullopt};
}

} // namespace

std::optional<std::size_t> DecodeUtf8(std::string_view bytes, std::u16string& out)
{
    // Through a small buffer: reserving leaves the memory untouched, where resizing would
    // first fill it with zeros.
    out.reserve(out.size() + bytes.size());
    char16_t buffer[4096];
    std::size_t i = 0;
    bool valid = true;
    while (valid && i < bytes.size()) {
        char16_t* end = buffer;
        valid = walkUtf8<true>(bytes, i, end, buffer + std::size(buffer));
        out.append(buffer, static_cast<std::size_t>(end - buffer));
    }
    return valid ? std::nullopt : std::optional<std::size_t>(i);
}

std::u16string DecodeWindows1251(std::string_view bytes)
{
    static constexpr auto kUnits = [] {
        std::array<char16_t, 256> units{};
        for (unsigned b = 0; b < 256; ++b) {
            units[b] = windows1251Unit(static_cast<std::uint8_t>(b));
        }
        return units;
    }();
    return DecodeByTable(bytes, kUnits);
}

std::u16string DecodeByTable(std::string_view bytes, const std::array<char16_t, 256>& table)
{
    // One unit a byte, looked up without a branch, eight at a time through a small buffer:
    // reserving leaves the memory untouched, where sizing would first fill it with zeros.
    std::u16string out;
    out.reserve(bytes.size());
    char16_t buffer[512];
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::size_t n = std::min(std::size(buffer), bytes.size() - i);
        std::size_t k = 0;
        for (; k + 8 <= n; k += 8) {
            for (std::size_t j = 0; j < 8; ++j) {
                buffer[k + j] = table[byteAt(bytes, i + k + j)];
            }
        }
        for (; k < n; ++k) {
            buffer[k] = table[byteAt(bytes, i + k)];
        }
        out.append(buffer, n);
        i += n;
    }
    return out;
}

std::u16string DecodeCheckedUtf8(std::string_view bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    // Every byte but a continuation byte starts one unit; a four-byte lead starts two. The
    // writes below follow the same rule byte by byte, so they fill the text exactly.
    std::size_t units = 0;
    for (std::size_t i = 0; i < n; ++i) {
        units += static_cast<std::size_t>(!IsUtf8Continuation(p[i])) + (p[i] >= 0xF0);
    }
    std::u16string out(units, u'\0');
    char16_t* o = out.data();
    std::size_t i = 0;
    while (i < n) {
        if (i + 8 <= n) {
            std::uint64_t word = 0;
            std::memcpy(&word, p + i, 8);
            if ((word & 0x8080808080808080ULL) == 0) {
                for (std::size_t k = 0; k < 8; ++k) {
                    o[k] = p[i + k];
                }
                o += 8;
                i += 8;
                continue;
            }
        }
        const unsigned lead = p[i];
        if (lead < 0x80) {
            *o++ = static_cast<char16_t>(lead);
            ++i;
            continue;
        }
        if (lead < 0xC0) { // a stray continuation byte: only in invalid input
            ++i;
            continue;
        }
        const std::size_t length = Utf8LengthByLead(lead);
        char32_t cp = Utf8LeadBits(lead, length);
        std::size_t k = 1;
        for (; k < length && i + k < n && IsUtf8Continuation(p[i + k]); ++k) {
            cp = AppendUtf8Continuation(cp, p[i + k]);
        }
        i += k;
        if (length == 4) {
            *o++ = HighSurrogateOf(cp);
            *o++ = LowSurrogateOf(cp);
        } else {
            *o++ = static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::u16string DecodeUtf16(std::string_view bytes, bool bigEndian)
{
    return decodeUtf16(bytes, bigEndian);
}

char16_t Windows1251Char(unsigned char byte)
{
    return windows1251Unit(byte);
}

std::u16string DisplayFileName(std::string_view bytes)
{
    std::u16string name;
    if (!DecodeUtf8(bytes, name)) {
        return name;
    }
    bool letters = false;
    bool unreadable = false;
    for (const char b : bytes) {
        const char16_t c = windows1251Unit(static_cast<std::uint8_t>(b));
        letters = letters || (c >= 0x0400 && c <= 0x04FF);
        unreadable = unreadable || c == 0x0098;
    }
    return letters && !unreadable ? DecodeWindows1251(bytes) : FromUtf8(bytes);
}

std::optional<std::size_t> FindInvalidUtf8(std::string_view bytes)
{
    std::size_t i = 0;
    char16_t* nowhere = nullptr;
    return walkUtf8<false>(bytes, i, nowhere, nullptr) ? std::nullopt
                                                       : std::optional<std::size_t>(i);
}

EncodingChoice EncodingByMark(std::string_view bytes)
{
    return markOf(bytes);
}

EncodingChoice ChooseEncoding(std::string_view bytes)
{
    EncodingChoice choice = markOf(bytes);
    const bool utf8 = choice.encoding == TextEncoding::Utf8WithMark ||
                      choice.encoding == TextEncoding::Utf8WithoutMark;
    if (utf8) {
        if (const auto bad = FindInvalidUtf8(bytes.substr(choice.markLength))) {
            if (choice.markLength == 0) {
                choice.encoding = TextEncoding::Windows1251;
            } else {
                choice.invalidUtf8Offset = *bad + choice.markLength;
            }
        }
    }
    return choice;
}

DecodedText DecodeText(std::string_view bytes)
{
    const EncodingChoice mark = markOf(bytes);
    DecodedText decoded;
    decoded.encoding = mark.encoding;
    const std::string_view body = bytes.substr(mark.markLength);
    if (mark.encoding == TextEncoding::Utf16LeWithMark ||
        mark.encoding == TextEncoding::Utf16BeWithMark) {
        decoded.text = decodeUtf16(body, mark.encoding == TextEncoding::Utf16BeWithMark);
        return decoded;
    }
    // One pass both decodes and validates; what is not UTF-8 is dealt with after.
    if (const auto bad = DecodeUtf8(body, decoded.text)) {
        if (mark.markLength == 0) {
            decoded.encoding = TextEncoding::Windows1251;
            decoded.text = DecodeWindows1251(body);
        } else {
            // Invalid bytes after a mark leave the whole text empty.
            decoded.invalidUtf8Offset = *bad + mark.markLength;
            decoded.text = std::u16string();
        }
    }
    return decoded;
}

std::string ToUtf8(std::u16string_view text)
{
    std::string out;
    AppendUtf8(text, out);
    return out;
}

void AppendUtf8(std::u16string_view text, std::string& out)
{
    // The bytes are counted first and written straight into room made once: a byte at a time
    // through push_back was most of the cost of turning a list's sides into UTF-8.
    const std::size_t n = text.size();
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t c = text[i];
        if (c < 0x80) {
            ++bytes;
        } else if (c < 0x800) {
            bytes += 2;
        } else if (IsHighSurrogate(c) && i + 1 < n && IsLowSurrogate(text[i + 1])) {
            bytes += 4;
            ++i;
        } else {
            bytes += 3; // a lone surrogate too: U+FFFD takes three
        }
    }
    const std::size_t start = out.size();
    out.resize(start + bytes);
    char* o = out.data() + start;
    for (std::size_t i = 0; i < n; ++i) {
        char32_t cp = text[i];
        if (cp < 0x80) {
            *o++ = static_cast<char>(cp);
            continue;
        }
        if (IsHighSurrogate(cp) && i + 1 < n && IsLowSurrogate(text[i + 1])) {
            cp = CombineSurrogates(cp, text[i + 1]);
            ++i;
        } else if (IsSurrogate(cp)) {
            cp = kReplacement;
        }
        o = WriteUtf8(cp, o);
    }
}

std::u16string FromUtf8(std::string_view bytes)
{
    std::u16string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::optional<std::size_t> bad = DecodeUtf8(bytes.substr(i), out);
        if (!bad) {
            break;
        }
        out.push_back(kReplacement);
        i += *bad + 1;
    }
    return out;
}

} // namespace services
