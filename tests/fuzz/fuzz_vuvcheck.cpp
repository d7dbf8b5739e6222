// SPDX-License-Identifier: MIT
// libFuzzer entry: any bytes as a card file for the checker and its TSV export. A broken
// invariant stops the run with a report.

#include "VuvcheckInvariants.h"

#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    const std::string problem =
        fuzzing::CheckVuvcheckInvariants({reinterpret_cast<const char*>(data), size});
    if (!problem.empty()) {
        std::fprintf(stderr, "invariant broken: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
