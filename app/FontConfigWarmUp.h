// SPDX-License-Identifier: MIT
#pragma once

#include <thread>

namespace app {

// Loads the system's font configuration on a thread of its own while the application starts,
// so that the window's first text does not wait for it. It is the one configuration the
// process keeps, the same Qt would load itself, with every fallback font in it.
class FontConfigWarmUp {
public:
    FontConfigWarmUp();
    ~FontConfigWarmUp();

    FontConfigWarmUp(const FontConfigWarmUp&) = delete;
    FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

private:
    std::thread thread_;
};

} // namespace app
