// SPDX-License-Identifier: MIT
// libFuzzer entry: any bytes as a word list for vuvmake. A broken invariant stops the run with a
// report.

#include "FuzzCommon.h"
#include "VuvmakeInvariants.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    return fuzzing::RunOneInput(fuzzing::CheckVuvmakeInvariants, data, size);
}
