// SPDX-License-Identifier: MIT
#pragma once

#include "findings/Diagnostic.h"

#include <optional>
#include <string>
#include <string_view>

namespace reading {

enum class InputEncoding { Utf8, Windows1251, Utf16Le, Utf16Be, Koi8R, Cp866 };

struct InputText {
    std::u16string text;
    std::optional<findings::Finding>
        problem; // the bytes are no text in the encoding: text is empty
    InputEncoding encoding = InputEncoding::Utf8; // as given or as the bytes decided
    std::optional<findings::Finding> warning;     // the bytes' code page was a close choice
};

// A word list's bytes as text. Unless forced, a byte-order mark decides the encoding; without
// one, bytes that are valid UTF-8 are UTF-8 and bytes that have no UTF-8 line with a letter
// beyond ASCII are Windows-1251, KOI8-R or CP866, whichever reads as Russian. A file that is UTF-8
// but for some lines is a problem, named at its first bad byte: read as Windows-1251 it would be
// garbage throughout.
InputText DecodeInput(std::string_view bytes, std::optional<InputEncoding> forced);

} // namespace reading
