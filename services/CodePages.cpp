// SPDX-License-Identifier: MIT
#include "CodePages.h"

#include "TextDecoding.h"

#include <array>
#include <cstdint>

namespace services {
namespace {

using Table = std::array<char16_t, 256>;

// The lower-case letters of KOI8-R from 0xC0 in order; the capitals from 0xE0 are the same.
constexpr std::u16string_view kKoi8Letters = u"юабцдефгхийклмнопярстужвьызшэщчъ";

// Indexed by the byte minus 0x80 in koi8Table, so its 64 entries fill exactly the bytes 0x80 to
// 0xBF.
constexpr std::array<char16_t, 64> kKoi8Signs = {
    0x2500, 0x2502, 0x250C, 0x2510, 0x2514, 0x2518, 0x251C, 0x2524, // 80
    0x252C, 0x2534, 0x253C, 0x2580, 0x2584, 0x2588, 0x258C, 0x2590, // 88
    0x2591, 0x2592, 0x2593, 0x2320, 0x25A0, 0x2219, 0x221A, 0x2248, // 90
    0x2264, 0x2265, 0x00A0, 0x2321, 0x00B0, 0x00B2, 0x00B7, 0x00F7, // 98
    0x2550, 0x2551, 0x2552, 0x0451, 0x2553, 0x2554, 0x2555, 0x2556, // A0
    0x2557, 0x2558, 0x2559, 0x255A, 0x255B, 0x255C, 0x255D, 0x255E, // A8
    0x255F, 0x2560, 0x2561, 0x0401, 0x2562, 0x2563, 0x2564, 0x2565, // B0
    0x2566, 0x2567, 0x2568, 0x2569, 0x256A, 0x256B, 0x256C, 0x00A9, // B8
};

// CP866 from 0xB0 to 0xDF (box drawing) and from 0xF0.
constexpr std::array<char16_t, 48> kCp866Box = {
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, // D8
};
// Indexed by the byte minus 0xF0 in cp866Table, for the last sixteen bytes, 0xF0 to 0xFF.
constexpr std::array<char16_t, 16> kCp866Last = {
    0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E, // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0, // F8
};

// ASCII passes through and 0x80 to 0xBF come from kKoi8Signs. Each letter byte b from 0xC0 fills
// both b and b + 0x20, the second with the letter minus 0x20, which is its capital in Unicode's
// Cyrillic block: 0xC1 gives а (U+0430) and 0xE1 gives А (U+0410).
constexpr Table koi8Table()
{
    Table table{};
    for (unsigned b = 0; b < 0x80; ++b) {
        table[b] = static_cast<char16_t>(b);
    }
    for (unsigned b = 0x80; b < 0xC0; ++b) {
        table[b] = kKoi8Signs[b - 0x80];
    }
    for (unsigned b = 0xC0; b < 0xE0; ++b) {
        table[b] = kKoi8Letters[b - 0xC0];
        table[b + 0x20] = static_cast<char16_t>(kKoi8Letters[b - 0xC0] - 0x20);
    }
    return table;
}

// The letters are computed as runs of Unicode's Cyrillic block rather than looked up: 0x80 to 0xAF
// give U+0410 to U+043F, and 0xE0 to 0xEF give U+0440 to U+044F. Everything else above ASCII comes
// from kCp866Box and kCp866Last.
constexpr Table cp866Table()
{
    Table table{};
    for (unsigned b = 0; b < 0x80; ++b) {
        table[b] = static_cast<char16_t>(b);
    }
    for (unsigned b = 0x80; b < 0xB0; ++b) {
        table[b] = static_cast<char16_t>(0x0410 + (b - 0x80)); // А to Я, then а to п
    }
    for (unsigned b = 0xB0; b < 0xE0; ++b) {
        table[b] = kCp866Box[b - 0xB0];
    }
    for (unsigned b = 0xE0; b < 0xF0; ++b) {
        table[b] = static_cast<char16_t>(0x0440 + (b - 0xE0)); // р to я
    }
    for (unsigned b = 0xF0; b < 0x100; ++b) {
        table[b] = kCp866Last[b - 0xF0];
    }
    return table;
}

// Built at run time from Windows1251Char, once, through the static in windows1251().
Table windows1251Table()
{
    Table table{};
    for (unsigned b = 0; b < 256; ++b) {
        table[b] = Windows1251Char(static_cast<unsigned char>(b));
    }
    return table;
}

// Both tables are computed during compilation, so decoding and scoring in these pages need no
// set-up.
constexpr Table kKoi8 = koi8Table();
constexpr Table kCp866 = cp866Table();

// How often Russian text uses each letter а to я, per thousand letters, and ё.
constexpr std::array<int, 32> kLetterWeight = {80, 16, 45, 17,  30, 85, 9,  16, 74, 12, 35,
                                               44, 32, 67, 110, 28, 47, 55, 63, 26, 3,  10,
                                               5,  14, 7,  4,   1,  19, 17, 3,  6,  20};
constexpr int kYoWeight = 1;
// What a wrong code page makes of Russian: box drawing, and a capital after a small letter.
constexpr long kWrongSign = 60;

bool isCapital(char16_t c)
{
    return (c >= 0x0410 && c <= 0x042F) || c == 0x0401;
}

bool isSmall(char16_t c)
{
    return (c >= 0x0430 && c <= 0x044F) || c == 0x0451;
}

// Ё and ё take kYoWeight before the range checks. Otherwise a capital and its small letter share
// one weight, from index 0 for А or а to 31 for Я or я. Anything else, box drawing included,
// weighs 0.
int weight(char16_t c)
{
    if (c == 0x0401 || c == 0x0451) {
        return kYoWeight;
    }
    if (isCapital(c)) {
        return kLetterWeight[c - 0x0410u];
    }
    if (isSmall(c)) {
        return kLetterWeight[c - 0x0430u];
    }
    return 0;
}

// Each decoded character adds its weight. Each sign in U+2500 to U+259F, and each capital right
// after a small letter, costs kWrongSign. In CP866, the bytes 0xAE 0x8A decode to о then К and
// score 110 + 35 - 60 = 85. Because before starts at 0, the first character is never charged as a
// capital.
long score(std::string_view bytes, const Table& table)
{
    long total = 0;
    char16_t before = 0;
    for (const char byte : bytes) {
        const char16_t c = table[static_cast<std::uint8_t>(byte)];
        total += weight(c);
        if ((c >= 0x2500 && c <= 0x259F) || (isCapital(c) && isSmall(before))) {
            total -= kWrongSign;
        }
        before = c;
    }
    return total;
}

// A function-local static: it is built on the first call, thread-safely by the language's rules,
// and shared by every later call.
const Table& windows1251()
{
    static const Table table = windows1251Table();
    return table;
}

// Windows1251 breaks out of the switch, so any value not listed also falls back to the
// Windows-1251 table.
const Table& tableOf(CyrillicCodePage page)
{
    switch (page) {
    case CyrillicCodePage::Koi8R:
        return kKoi8;
    case CyrillicCodePage::Cp866:
        return kCp866;
    case CyrillicCodePage::Windows1251:
        break;
    }
    return windows1251();
}

} // namespace

std::u16string DecodeKoi8R(std::string_view bytes)
{
    return DecodeByTable(bytes, kKoi8);
}

std::u16string DecodeCp866(std::string_view bytes)
{
    return DecodeByTable(bytes, kCp866);
}

std::u16string DecodeCodePage(std::string_view bytes, CyrillicCodePage page)
{
    switch (page) {
    case CyrillicCodePage::Koi8R:
        return DecodeKoi8R(bytes);
    case CyrillicCodePage::Cp866:
        return DecodeCp866(bytes);
    case CyrillicCodePage::Windows1251:
        break;
    }
    return DecodeWindows1251(bytes);
}

// Only a positive score passes, so empty bytes, which score 0, never read as Russian.
bool ReadsAsRussian(std::string_view bytes, CyrillicCodePage page)
{
    return score(bytes, tableOf(page)) > 0;
}

CodePageGuess GuessCyrillicCodePage(std::string_view bytes)
{
    const std::array<std::pair<CyrillicCodePage, long>, 3> scores = {{
        {CyrillicCodePage::Windows1251, score(bytes, windows1251())},
        {CyrillicCodePage::Koi8R, score(bytes, kKoi8)},
        {CyrillicCodePage::Cp866, score(bytes, kCp866)},
    }};
    // best starts at Windows-1251 and only a strictly greater score replaces it. Ties therefore go
    // to Windows-1251, then to KOI8-R over CP866.
    std::size_t best = 0;
    for (std::size_t i = 1; i < scores.size(); ++i) {
        if (scores[i].second > scores[best].second) {
            best = i;
        }
    }
    CodePageGuess guess;
    // A best of zero or below, empty input included, leaves the default page with no close rival.
    if (scores[best].second <= 0) {
        return guess; // no Russian in any reading: the old default
    }
    guess.page = scores[best].first;
    // Within a tenth of the best: a few words can read as Russian either way.
    for (std::size_t i = 0; i < scores.size(); ++i) {
        // Here best is positive, and the test stays in integers. With a best of 200, a score of
        // 180 is close (1800 >= 1800) and 179 is not. Only the first close page in list order is
        // kept.
        if (i != best && scores[i].second * 10 >= scores[best].second * 9) {
            guess.close = scores[i].first;
            break;
        }
    }
    return guess;
}

} // namespace services
