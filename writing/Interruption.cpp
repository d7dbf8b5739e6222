// SPDX-License-Identifier: MIT
#include "Interruption.h"

#include <array>
#include <csignal>

namespace writing {
namespace {

constexpr std::array<int, 3> kSignals = {SIGINT, SIGTERM, SIGHUP};

// Shared by every guard. The handler writes only this volatile sig_atomic_t, which the standard
// lets a handler set. A later signal overwrites an earlier one.
volatile std::sig_atomic_t noted = 0;
std::array<struct sigaction, kSignals.size()> previous{};
std::array<bool, kSignals.size()> installed{};

// C linkage for use as a handler. It only records the signal number; the writing code acts on it
// at its next check.
extern "C" void note(int signal)
{
    noted = signal;
}

} // namespace

InterruptGuard::InterruptGuard()
{
    // Cleared so that a signal noted under an earlier guard does not stop this one.
    noted = 0;
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        struct sigaction action {};
        action.sa_handler = note;
        // Every signal is blocked while note runs.
        sigfillset(&action.sa_mask);
        // No SA_RESTART: a wait for a lock or a slow write returns to look at the note.
        action.sa_flags = 0;
        installed[i] = false;
        // Reads the current action first. A signal ignored from the start is neither caught nor
        // later restored.
        if (::sigaction(kSignals[i], nullptr, &previous[i]) == 0 &&
            previous[i].sa_handler != SIG_IGN) {
            installed[i] = ::sigaction(kSignals[i], &action, nullptr) == 0;
        }
    }
}

InterruptGuard::~InterruptGuard()
{
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        if (installed[i]) {
            ::sigaction(kSignals[i], &previous[i], nullptr);
        }
    }
}

void InterruptGuard::ThrowIfInterrupted()
{
    if (noted != 0) {
        // The text is empty here; StagedFiles::Commit rethrows with what it put back.
        throw Interrupted(noted, "");
    }
}

int NotedSignal()
{
    // Not cleared by the destructor, so the signal stays readable after the guard is gone.
    return noted;
}

} // namespace writing
