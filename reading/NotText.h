// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace reading {

// What bytes that are no word list are, known by a signature (compressed files, PDF, pictures,
// RTF, a web page, a spreadsheet or document saved as one XML file) or by their control bytes,
// as one Russian line that also says what to do; nullopt for text. utf16 says the encoding is
// UTF-16 whatever the bytes start with.
std::optional<std::string> NotTextReason(std::string_view bytes, bool utf16);

// The NUL bytes of a text that is not UTF-16: how many, and the line of the first (from 1).
struct NulBytes {
    std::size_t count = 0;
    std::size_t firstLine = 0;
};
NulBytes CountNulBytes(std::string_view bytes);

} // namespace reading
