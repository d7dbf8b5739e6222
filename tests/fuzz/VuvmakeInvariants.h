// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace fuzzing {

// Feeds bytes to vuvmake's reader as a word list (the first byte picks CSV or TSV, a stand-in
// for '<' and the columns). Whatever it accepts must come back whole from the written card
// files: through the trainer's reader, through the checker and its TSV export. Returns what
// went wrong, or empty text.
std::string CheckVuvmakeInvariants(std::string_view bytes);

// The same for another program's file as vuvmake reads it (a spreadsheet, a vocabulary, an Anki
// collection): a refusal is fine, whatever it accepts must come back whole.
std::string CheckPeerFileInvariants(std::string bytes);

} // namespace fuzzing
