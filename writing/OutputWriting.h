// SPDX-License-Identifier: MIT
#pragma once

#include "OutputPlan.h"
#include "reading/CardList.h"

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

namespace writing {

struct OutputRequest {
    std::string output;   // as given, before it is split into parts
    std::string listName; // stored form, without a part number
    std::string input;    // "-" for standard input
    bool force = false;
    std::chrono::milliseconds lockWait{60'000};
};

// Writes the planned files all or none while holding the output's lock, taking away earlier
// parts that the new set leaves over (with force), and says on err what stood in the way.
// Returns the exit status: 0 written, 1 an output is already there, 2 an output that cannot
// be written or replaced, 128 + the signal when SIGINT, SIGTERM or SIGHUP stopped it.
int WriteOutputs(const reading::CardList& cards, const std::vector<PlannedFile>& plan,
                 const OutputRequest& request, std::ostream& err);

} // namespace writing
