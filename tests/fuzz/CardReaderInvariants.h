// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace fuzzing {

// Feeds bytes through the whole-file decode, the reader over the decoded text and over the
// bytes as the window reads them, and a training run to its summary. Returns what went wrong,
// or empty text.
std::string CheckCardReaderInvariants(std::string_view bytes);

} // namespace fuzzing
