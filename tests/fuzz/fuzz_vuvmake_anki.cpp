// SPDX-License-Identifier: MIT
// libFuzzer entry: vuvmake's Anki reader, the bytes as a collection's database. A broken invariant
// stops the run with a report.

#include "FuzzCommon.h"
#include "PeerFuzzInputs.h"
#include "VuvmakeInvariants.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    return fuzzing::RunOneInput(
        [](std::string_view input) {
            // A workbook the mutations made is fuzz_vuvmake_xls's: its child process per input
            // would slow this target a hundredfold.
            return fuzzing::IsCompoundFile(input)
                       ? std::string()
                       : fuzzing::CheckPeerFileInvariants(std::string(input));
        },
        data, size);
}
