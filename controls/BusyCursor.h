// SPDX-License-Identifier: MIT
#pragma once

#include "services/DirectoryReader.h"

#include <chrono>
#include <functional>
#include <string>

namespace controls {

// A wait longer than this shows the busy cursor.
inline constexpr std::chrono::milliseconds kBusyAfter(200);

// Runs work on a thread of its own while this one waits, showing the busy cursor (through
// showBusy(true), then showBusy(false)) once the wait has lasted `after`. What work throws is
// thrown here. Nothing else runs meanwhile, as if work ran here.
void RunShowingBusy(const std::function<void()>& work, std::chrono::milliseconds after,
                    const std::function<void(bool)>& showBusy);

// ReadDirectory with the application's busy cursor after kBusyAfter.
services::DirectoryEntries ReadDirectoryShowingBusy(const std::string& path);

} // namespace controls
