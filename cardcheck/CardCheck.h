// SPDX-License-Identifier: MIT
#pragma once

#include "deck/Deck.h"
#include "findings/Finding.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cardcheck {

// A finding always has a line and column here: a card file is lines of text.
using findings::Finding;
using findings::Severity;

struct CheckResult {
    // What the trainer will do first, then by position; of a kind that can come on every card
    // (an empty side, a lone '&', …) the first 100, and last a line counting the rest of each.
    std::vector<Finding> findings;
    deck::TrainingState trained; // the cards exactly as the trainer stores them
    bool lossOrDoubt = false;    // an error or a warning was found
};

using FindingSink = std::function<void(const Finding&)>;

// Checks a card file's bytes as the trainer reads them.
CheckResult CheckCardBytes(std::string_view bytes);

// The same, handing each finding to sink as soon as it is known, in the order above, instead
// of keeping them: a file can hold more findings than bytes. findings stays empty.
CheckResult CheckCardBytes(std::string_view bytes, const FindingSink& sink);

// "FILE:LINE:COLUMN: ошибка|предупреждение|сведения: message", the file name as given with
// its control characters escaped.
std::string FormatFinding(const std::string& file, const Finding& finding);

} // namespace cardcheck
