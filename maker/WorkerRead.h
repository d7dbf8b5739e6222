// SPDX-License-Identifier: MIT
#pragma once

#include "ListLoader.h"

#include <QString>

#include <functional>
#include <optional>

namespace maker {

class ReadProgress;

// How a read on the worker thread ended: the list, or why there is none.
struct ReadOutcome {
    std::optional<LoadedList> list;
    bool cancelled = false;
    QString failure; // in Russian: why the file could not be read
};

// Runs read on a thread of its own and waits for it in an event loop of the caller's thread, so
// that the window paints and answers while a list is read; progress shows how far it is and
// cancels it through control. Whatever the read throws, running out of memory included, ends in
// the outcome: a file must not take the window and its unsaved edits down with it.
ReadOutcome ReadOnWorker(const std::function<LoadedList(reading::ReadControl&)>& read,
                         reading::ReadControl& control, ReadProgress& progress);

} // namespace maker
