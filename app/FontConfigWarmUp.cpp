// SPDX-License-Identifier: MIT
#include "FontConfigWarmUp.h"

#include <fontconfig/fontconfig.h>
#include <system_error>

namespace app {

// Fontconfig loads its configuration once per process, safely from any thread: should Qt ask
// before this is done, it waits for nothing and loads its own, and one of the two is dropped.
FontConfigWarmUp::FontConfigWarmUp()
{
    try {
        thread_ = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to be had: Qt loads the configuration itself when it needs it, as always.
    }
}

FontConfigWarmUp::~FontConfigWarmUp()
{
    if (thread_.joinable()) {
        thread_.join();
    }
}

} // namespace app
