// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace findings {

// Bytes from a card file, a word list or a file name made safe to print, the way
// `ls --quoting-style=escape` and git's quotePath show names: C0 controls and DEL come out as
// \n, \r, \t or \x1b, C1 characters and the bidirectional overrides as \u009b or \u202e, and a
// backslash as \\, so nothing can move the cursor, change the terminal, reorder a line or split
// a finding over lines. A byte 0x80 to 0x9F outside a UTF-8 sequence is a control character to
// an 8-bit terminal and is escaped too (\x9b); other bytes stay as given, so a name in another
// encoding still reads on a terminal set to it.
std::string EscapeForTerminal(std::string_view bytes);

// A file name, or another word of a command line, for a message: escaped as above and put in «»,
// whole.
std::string QuotePath(std::string_view path);

// Text from a file for a message: cut after `limit` characters with "…", escaped as above, and
// put in «».
std::string QuoteForMessage(std::u16string_view text, std::size_t limit = 40);

// The same for text that is valid UTF-8 already, such as a card file's bytes: quoted where it
// lies, with no decoding and encoding between.
std::string QuoteUtf8ForMessage(std::string_view utf8, std::size_t limit = 40);

} // namespace findings
