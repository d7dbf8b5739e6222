// SPDX-License-Identifier: MIT
// libFuzzer entry: vuvmake's spreadsheet reader, the bytes as a sheet's XML in an .ods or .xlsx. A
// broken invariant stops the run.

#include "PeerFuzzInputs.h"
#include "VuvmakeInvariants.h"

#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string problem = fuzzing::CheckPeerFileInvariants(fuzzing::SheetFile(input));
    if (!problem.empty()) {
        std::fprintf(stderr, "invariant broken: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
