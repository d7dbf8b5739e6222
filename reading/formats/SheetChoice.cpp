// SPDX-License-Identifier: MIT
#include "SheetChoice.h"

#include "PeerFileError.h"
#include "findings/TerminalText.h"
#include "services/TextDecoding.h"

#include <charconv>

namespace reading {

SheetChoice::SheetChoice(std::optional<std::string> wanted) : wanted_(std::move(wanted))
{
    if (wanted_) {
        std::size_t number = 0;
        const char* end = wanted_->data() + wanted_->size();
        const auto [at, error] = std::from_chars(wanted_->data(), end, number);
        // number_ is set only when the whole text is a positive decimal. "2" gives 2, while "2a",
        // "0" or "-1" leave it empty and so match by name alone.
        if (error == std::errc() && at == end && number > 0) {
            number_ = number;
        }
    }
}

bool SheetChoice::Matches(std::size_t index, const std::string& name) const
{
    if (!wanted_) {
        // With no sheet asked for, the first sheet is taken; index counts from 1.
        return index == 1;
    }
    // "2" picks the second sheet, or an earlier one named "2".
    return name == *wanted_ || (number_ && *number_ == index);
}

void SheetChoice::Missing(const std::vector<std::string>& names) const
{
    // A workbook with no sheets gets its own message, as there are no names to list.
    if (names.empty()) {
        throw PeerFileError("в книге нет ни одного листа");
    }
    std::string list;
    for (const std::string& name : names) {
        // Each name is decoded from UTF-8 and quoted, and the names are joined with ", ".
        list += (list.empty() ? "" : ", ") + findings::QuoteForMessage(services::FromUtf8(name));
    }
    // When no sheet was asked for, the message names "1", the default choice.
    throw PeerFileError("в книге нет листа " +
                        findings::QuoteForMessage(services::FromUtf8(wanted_.value_or("1"))) +
                        "; листы: " + list);
}

} // namespace reading
