// SPDX-License-Identifier: MIT
#include "Tsv.h"

#include "services/TextDecoding.h"

namespace cardcheck {
namespace {

bool blank(const std::u16string& side)
{
    return side.find_first_not_of(u" \t") == std::u16string::npos;
}

// The side appended to out; text is a buffer for its UTF-8 that keeps its room from side to
// side, so that a plain side, most of them, makes no string of its own.
void appendField(std::string& out, std::string& text, const std::u16string& side, bool quote)
{
    text.clear();
    services::AppendUtf8(side, text);
    // A line that starts with '#' would be a header line to an importer, and a file that starts
    // with U+FEFF would lose it as a byte-order mark.
    if (!quote && text.find_first_of("\t\r\n\"") == std::string::npos && !text.starts_with('#') &&
        !text.starts_with("\xEF\xBB\xBF")) {
        out += text;
        return;
    }
    out += '"';
    for (const char c : text) {
        out += c;
        if (c == '"') {
            out += '"';
        }
    }
    out += '"';
}

} // namespace

std::string CardsAsTsv(const deck::TrainingState& state)
{
    // Room for the sides as they would be in ASCII, at once: most of a list is.
    std::size_t units = 0;
    for (int slot = 1; slot + 1 <= state.max_rec + 1; slot += 2) {
        units += state.side_rec[slot].size() + state.side_rec[slot + 1].size() + 2;
    }
    std::string out;
    out.reserve(units);
    std::string text;
    for (int slot = 1; slot + 1 <= state.max_rec + 1; slot += 2) {
        // Two blank sides unquoted would be a blank row, which importers skip.
        const bool quote = blank(state.side_rec[slot]) && blank(state.side_rec[slot + 1]);
        appendField(out, text, state.side_rec[slot], quote);
        out += '\t';
        appendField(out, text, state.side_rec[slot + 1], quote);
        out += '\n';
    }
    return out;
}

} // namespace cardcheck
