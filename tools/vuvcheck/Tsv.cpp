// SPDX-License-Identifier: MIT
#include "Tsv.h"

#include "services/TextDecoding.h"

namespace vuvcheck {
namespace {

std::string field(const std::u16string& side)
{
    const std::string text = platform::ToUtf8(side);
    if (text.find_first_of("\t\r\n\"") == std::string::npos) {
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
        out += field(state.side_rec[slot]) + "\t" + field(state.side_rec[slot + 1]) + "\n";
    }
    return out;
}

} // namespace vuvcheck
