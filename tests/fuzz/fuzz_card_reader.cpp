// SPDX-License-Identifier: MIT
// libFuzzer entry: any bytes as a card file. A broken invariant stops the run with a report.

#include "CardReaderInvariants.h"
#include "FuzzCommon.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    return fuzzing::RunOneInput(fuzzing::CheckCardReaderInvariants, data, size);
}
