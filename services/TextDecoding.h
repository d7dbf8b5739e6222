// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace services {

// How the bytes of a text file were turned into text.
enum class TextEncoding {
    Utf8WithMark,
    Utf16LeWithMark,
    Utf16BeWithMark,
    Utf8WithoutMark,
    Windows1251,
};

struct DecodedText {
    std::u16string text;
    TextEncoding encoding = TextEncoding::Utf8WithoutMark;
    // Set when the file has a UTF-8 mark but a byte sequence after it is not UTF-8:
    // the text is then empty, and this is the offset of the offending byte in the file.
    std::optional<std::size_t> invalidUtf8Offset;
};

// How a file's bytes are to be read, decided without decoding them. A byte-order mark decides
// the encoding; without one, bytes that are valid UTF-8 are UTF-8 and anything else is
// Windows-1251.
struct EncodingChoice {
    TextEncoding encoding = TextEncoding::Utf8WithoutMark;
    std::size_t markLength = 0;
    std::optional<std::size_t> invalidUtf8Offset; // after a UTF-8 mark only
};

EncodingChoice ChooseEncoding(std::string_view bytes);

// What the byte-order mark alone says, if there is one: UTF-8 without a mark otherwise.
EncodingChoice EncodingByMark(std::string_view bytes);

// Decodes a whole file's bytes as ChooseEncoding says, without the mark.
DecodedText DecodeText(std::string_view bytes);

// The offset of the first byte that does not start a valid UTF-8 sequence, if there is one.
std::optional<std::size_t> FindInvalidUtf8(std::string_view bytes);

// Strict UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF), appended to out.
// Returns the offset of the first byte that does not start a valid sequence, if there is one;
// out then holds what came before it.
std::optional<std::size_t> DecodeUtf8(std::string_view bytes, std::u16string& out);

std::u16string DecodeWindows1251(std::string_view bytes);

// One unit a byte, as the table of a single-byte code page says.
std::u16string DecodeByTable(std::string_view bytes, const std::array<char16_t, 256>& table);

// UTF-16 code units, two bytes each; a trailing odd byte is dropped. Surrogates are not paired
// up here: a lone one stays in the text.
std::u16string DecodeUtf16(std::string_view bytes, bool bigEndian);
char16_t Windows1251Char(unsigned char byte);

// A file name as the file system's bytes, made readable: UTF-8 when it is UTF-8; else
// Windows-1251 when that makes Cyrillic letters of it (names from old media); else UTF-8
// with U+FFFD for each byte that does not fit.
std::u16string DisplayFileName(std::string_view bytes);

// UTF-8 already found valid (by ChooseEncoding), decoded straight into a text of exactly the
// length it needs, counted first: no buffer between, no growing. Given invalid bytes it still
// writes only within that length, but what it writes for them is unspecified.
std::u16string DecodeCheckedUtf8(std::string_view bytes);

// For messages and file names. An unpaired surrogate becomes U+FFFD.
std::string ToUtf8(std::u16string_view text);
// The same, appended to out: a caller converting many texts keeps one buffer's room.
void AppendUtf8(std::u16string_view text, std::string& out);

// Lenient: an invalid sequence becomes U+FFFD.
std::u16string FromUtf8(std::string_view bytes);

} // namespace services
