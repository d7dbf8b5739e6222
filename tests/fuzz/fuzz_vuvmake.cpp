// SPDX-License-Identifier: MIT
// libFuzzer entry: any bytes as a word list for vuvmake. A broken invariant stops the run.

#include "VuvmakeInvariants.h"

#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    const std::string problem =
        fuzzing::CheckVuvmakeInvariants({reinterpret_cast<const char*>(data), size});
    if (!problem.empty()) {
        std::fprintf(stderr, "invariant broken: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
