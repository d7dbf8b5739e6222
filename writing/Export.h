// SPDX-License-Identifier: MIT
#pragma once

#include "OutputPlan.h"
#include "reading/CardList.h"

#include <string>
#include <vector>

namespace writing {

// Saving cards as the command saves them, for the files PlanOutputs plans.

// The planned files that are already there, to be asked about before they are replaced.
std::vector<std::string> ExistingFiles(const std::vector<PlannedFile>& plan);

// Writes every planned file or none, as the command does. Without replace, a file that is
// there is never overwritten. Throws OutputError.
void WritePlannedFiles(const std::vector<PlannedFile>& plan, const reading::CardList& cards,
                       bool replace);

} // namespace writing
