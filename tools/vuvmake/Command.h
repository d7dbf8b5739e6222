// SPDX-License-Identifier: MIT
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace vuvmake {

// The whole program: arguments after its name in, exit status out. 0 written, 1 a problem in
// the input or an output that is already there (nothing written), 2 an unusable command line,
// an input that cannot be read or an output that cannot be written or replaced, 128 + the
// signal when SIGINT, SIGTERM or SIGHUP stopped the writing (NotedSignal() then tells which).
int RunVuvmake(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace vuvmake
