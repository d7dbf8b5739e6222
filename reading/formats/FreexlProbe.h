// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

namespace reading {

enum class FreexlProbe {
    Opened,  // FreeXL opened it, or refused it with a reason of its own
    Damaged, // opening it ended FreeXL's process
    TooBig,  // opening it took more memory than the bound
};

// FreeXL parses a whole workbook when it opens it, and a crafted one can make it read outside
// its buffers or keep gigabytes. A child process opens the file at `path` first, within
// `memoryBound` bytes; only a workbook it opened is opened in this process.
FreexlProbe ProbeFreexlOpen(const std::string& path, std::uint64_t memoryBound);

} // namespace reading
