// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace testing_support {

// UTF-8 text in another character set ("KOI8-R", "CP866", "WINDOWS-1251"), as the C library's
// iconv writes it: bytes as an old editor saved them, made by other code than the decoders.
std::string Encoded(std::string_view utf8, const char* charset);

} // namespace testing_support
