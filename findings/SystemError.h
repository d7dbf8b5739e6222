// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace findings {

// A system error number as a short Russian reason for a message: the tools speak Russian
// whatever the locale.
std::string SystemErrorText(int error);

} // namespace findings
