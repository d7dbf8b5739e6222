// SPDX-License-Identifier: MIT
#pragma once

#include "StandardStreams.h"

#include <string>
#include <vector>

namespace vuvcheck {

// The whole program: arguments after its name in, exit status out. 0 every card read and
// nothing warned, 1 something lost or doubtful, 2 a file that cannot be read, a wrong command
// line or a failed write.
int RunVuvcheck(const std::vector<std::string>& args, Output& out, Output& errors);

} // namespace vuvcheck
