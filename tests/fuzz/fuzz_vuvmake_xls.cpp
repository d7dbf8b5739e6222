// SPDX-License-Identifier: MIT
// libFuzzer entry: vuvmake's reader of old Excel workbooks, the bytes as the .xls file. Slow by
// design: every input is opened by FreeXL in a child process first. A broken invariant stops the
// run with a report.

#include "FuzzCommon.h"
#include "VuvmakeInvariants.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    return fuzzing::RunOneInput(
        [](std::string_view input) { return fuzzing::CheckPeerFileInvariants(std::string(input)); },
        data, size);
}
