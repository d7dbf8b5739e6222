// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace services {

// The 8-bit code pages Russian text was kept in: Windows-1251 (Windows), KOI8-R (old Unix and
// mail), CP866 (DOS).
enum class CyrillicCodePage { Windows1251, Koi8R, Cp866 };

std::u16string DecodeKoi8R(std::string_view bytes);
std::u16string DecodeCp866(std::string_view bytes);
std::u16string DecodeCodePage(std::string_view bytes, CyrillicCodePage page);

struct CodePageGuess {
    CyrillicCodePage page = CyrillicCodePage::Windows1251;
    std::optional<CyrillicCodePage> close; // another that reads nearly as well
};

// The code page whose reading of the bytes looks most like Russian text: letters weighed by how
// often Russian uses them, against box-drawing signs and capitals inside a lower-case word,
// which a wrong code page makes of it. A tie, and bytes with no letters at all, give
// Windows-1251.
CodePageGuess GuessCyrillicCodePage(std::string_view bytes);

// Whether the bytes read as Russian in the page, by the same weights.
bool ReadsAsRussian(std::string_view bytes, CyrillicCodePage page);

} // namespace services
