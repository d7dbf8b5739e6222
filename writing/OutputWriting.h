// SPDX-License-Identifier: MIT
#pragma once

#include "findings/Remedy.h"
#include "reading/CardList.h"
#include "writing/OutputPlan.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace writing {

struct OutputRequest {
    std::string output;      // as given, before it is split into parts
    std::string listName;    // stored form, without a part number
    std::string input = "-"; // "-" for standard input or none
    bool force = false;      // replace what is there and take away earlier parts left over
    std::chrono::milliseconds lockWait{60'000};
    // SIGINT, SIGTERM and SIGHUP undo the step instead of ending the program at once: for a
    // program whose run is the writing.
    bool stopOnSignals = false;
    std::function<void()> waiting; // called once if another run holds the output's lock
};

// What a write did, for the caller to say.
struct WriteOutcome {
    // 0 written; 1 an output is already there; 2 an output that cannot be written or replaced;
    // 128 + the signal when SIGINT, SIGTERM or SIGHUP stopped it.
    int status = 0;
    std::vector<findings::Remark> warnings; // in Russian, one line each
    std::vector<findings::Remark> errors;   // what stood in the way, or what went wrong
    std::vector<std::string> written;       // the files in place, in order
    std::vector<std::string> removed;       // earlier parts taken away in the same step
    int signal = 0;                         // the signal that stopped it
    std::string undone; // then, what was put back; empty when nothing was written
};

// Writes the planned files all or none while holding the output's lock, taking away earlier
// parts that the new set leaves over (with force).
WriteOutcome WriteOutputs(const reading::CardList& cards, const std::vector<PlannedFile>& plan,
                          const OutputRequest& request);

} // namespace writing
