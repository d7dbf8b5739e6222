// SPDX-License-Identifier: MIT
#include "BusyCursor.h"

#include <QCursor>
#include <QGuiApplication>

#include <future>

namespace controls {

void RunShowingBusy(const std::function<void()>& work, std::chrono::milliseconds after,
                    const std::function<void(bool)>& showBusy)
{
    // Work runs on a new thread while this one blocks on the future, so nothing else is handled
    // here meanwhile.
    std::future<void> done = std::async(std::launch::async, work);
    // If work ends within `after`, showBusy is never called; otherwise the cursor is reset only
    // once work has ended, whether it returned or threw.
    if (done.wait_for(after) == std::future_status::timeout) {
        showBusy(true);
        done.wait();
        showBusy(false);
    }
    // get rethrows what work threw, after showBusy(false) has run.
    done.get();
}

services::DirectoryEntries ReadDirectoryShowingBusy(const std::string& path)
{
    services::DirectoryEntries entries;
    // The lambda writes entries by reference, which stays alive until RunShowingBusy has waited
    // for it.
    RunShowingBusy([&] { entries = services::ReadDirectory(path); }, kBusyAfter,
                   [](bool busy) {
                       if (busy) {
                           // The cursor changes at once: the platform sends it to the display
                           // itself.
                           QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
                       } else {
                           QGuiApplication::restoreOverrideCursor();
                       }
                   });
    return entries;
}

} // namespace controls
