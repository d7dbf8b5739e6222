// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace vuvcheck {

// Bytes from a card file or a file name made safe to print: C0 and C1 control characters and
// DEL come out escaped (\n, \r, \t, \x1b, \u0085), so nothing can move the cursor, change the
// terminal or split a finding over lines. A byte 0x80 to 0x9F outside a UTF-8 sequence is a
// control character to an 8-bit terminal and is escaped too (\x9b); other bytes stay as given.
std::string TerminalSafe(std::string_view bytes);

} // namespace vuvcheck
