// SPDX-License-Identifier: MIT
// libFuzzer entry: any bytes as a card file for the checker and its TSV export. A broken invariant
// stops the run with a report.

#include "FuzzCommon.h"
#include "VuvcheckInvariants.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    return fuzzing::RunOneInput(fuzzing::CheckVuvcheckInvariants, data, size);
}
