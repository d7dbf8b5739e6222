// SPDX-License-Identifier: MIT
#pragma once

#include "OutputPlan.h"

#include <string>
#include <vector>

namespace writing {

// The planned files that are already there, to be asked about before they are replaced.
std::vector<std::string> ExistingFiles(const std::vector<PlannedFile>& plan);

} // namespace writing
