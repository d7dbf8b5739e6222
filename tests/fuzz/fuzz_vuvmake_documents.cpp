// SPDX-License-Identifier: MIT
// libFuzzer entry: vuvmake's reader of text documents' tables, the bytes as the body of a .docx
// or an .odt. A broken invariant stops the run with a report.

#include "FuzzCommon.h"
#include "PeerFuzzInputs.h"
#include "VuvmakeInvariants.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    return fuzzing::RunOneInput(
        [](std::string_view input) {
            return fuzzing::CheckPeerFileInvariants(fuzzing::DocumentFile(input));
        },
        data, size);
}
