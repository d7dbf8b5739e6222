// SPDX-License-Identifier: MIT
#pragma once

#include "OutputPlan.h"
#include "findings/Remedy.h"

#include <string>
#include <vector>

namespace writing {

// What stands where a run is about to write, and what it may do about it.
struct OutputCheck {
    // 0 the set may be written; 1 an output is already there (or is the input); 2 an output is
    // something --force does not replace: a link, a folder, a device, a FIFO or a socket.
    int status = 0;
    std::vector<findings::Remark> errors; // one line each, in Russian
    std::vector<findings::Remark> warnings;
    // Parts of an earlier run of this list beyond the new ones: with --force they go in the
    // same step as the new files come in.
    std::vector<std::string> removals;
};

// Looks at the planned files, the parts OUTPUT-K.vuv beside them and what a killed run left.
// listName is the list's stored name without a part number.
OutputCheck CheckOutputs(const std::vector<PlannedFile>& plan, const std::string& output,
                         const std::string& listName, const std::string& input, bool force);

} // namespace writing
