// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tools {

// Text from a file, or a file name, made safe for a terminal: control characters (C0, DEL, C1)
// and the bidirectional overrides come out as escapes (\n, \r, \t, \x1b, \u009b, \u202e), a
// backslash as \\, and bytes that are not UTF-8 as \xHH, the way `ls --quoting-style=escape`
// shows names.
std::string EscapeForTerminal(std::string_view utf8);

// Input text for a message: escaped as above, cut after `limit` characters with "…", and put
// in «».
std::string QuoteForMessage(std::u16string_view text, std::size_t limit = 40);

} // namespace tools
