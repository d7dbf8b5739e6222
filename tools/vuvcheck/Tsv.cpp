// SPDX-License-Identifier: MIT
#include "Tsv.h"

#include "services/TextDecoding.h"

namespace vuvcheck {
namespace {

bool blank(const std::u16string& side)
{
    return side.find_first_not_of(u" \t") == std::u16string::npos;
}

std::string field(const std::u16string& side, bool quote)
{
    const std::string text = platform::ToUtf8(side);
    // A line that starts with '#' would be a header line to an importer, and a file that starts
    // with U+FEFF would lose it as a byte-order mark.
    if (!quote && text.find_first_of("\t\r\n\"") == std::string::npos && !text.starts_with('#') &&
        !text.starts_with("\xEF\xBB\xBF")) {
        return text;
    }
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

} // namespace

std::string CardsAsTsv(const deck::TrainingState& state)
{
    std::string out;
    for (int slot = 1; slot + 1 <= state.max_rec + 1; slot += 2) {
        // Two blank sides unquoted would be a blank row, which importers skip.
        const bool quote = blank(state.side_rec[slot]) && blank(state.side_rec[slot + 1]);
        out += field(state.side_rec[slot], quote) + "\t" + field(state.side_rec[slot + 1], quote) +
               "\n";
    }
    return out;
}

} // namespace vuvcheck
