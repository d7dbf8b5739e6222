// SPDX-License-Identifier: MIT
#include "FontConfigWarmUp.h"

#include <fontconfig/fontconfig.h>

namespace platform {

// Fontconfig loads its configuration once per process, safely from any thread: should Qt ask
// before this is done, it waits for nothing and loads its own, and one of the two is dropped.
FontConfigWarmUp::FontConfigWarmUp() : thread_([] { FcInit(); }) {}

FontConfigWarmUp::~FontConfigWarmUp()
{
    thread_.join();
}

} // namespace platform
