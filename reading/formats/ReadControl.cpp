// SPDX-License-Identifier: MIT
#include "ReadControl.h"

#include <algorithm>

namespace reading {
namespace {

// Each thread has its own pointer, so reads on different threads never see each other's control.
thread_local ReadControl* current = nullptr;

} // namespace

void ReadControl::Report(std::uint64_t done, std::uint64_t total)
{
    // A declared size may lie: the share stays within 0 and 1.
    const double share =
        total == 0 ? 1.0 : static_cast<double>(std::min(done, total)) / static_cast<double>(total);
    progress_.store(share, std::memory_order_relaxed);
}

ReadControlScope::ReadControlScope(ReadControl* control) : outer_(current)
{
    current = control;
}

ReadControlScope::~ReadControlScope()
{
    // Restoring the saved pointer lets nested scopes unwind to the enclosing read's control.
    current = outer_;
}

void CheckCancelled()
{
    if (ReadIsCancelled()) {
        throw ReadCancelled();
    }
}

bool ReadIsCancelled()
{
    // With no scope on this thread, a read is never cancelled.
    return current != nullptr && current->Cancelled();
}

void ReportRead(std::uint64_t done, std::uint64_t total)
{
    if (current != nullptr) {
        current->Report(done, total);
    }
}

} // namespace reading
