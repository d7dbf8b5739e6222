// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>
#include <string>

namespace writing {

// A run stopped by SIGINT, SIGTERM or SIGHUP after what it had begun was undone; what() says
// what was put back.
class Interrupted : public std::runtime_error {
public:
    Interrupted(int signal, const std::string& undone) : std::runtime_error(undone), signal_(signal)
    {}
    int signal() const { return signal_; }

private:
    int signal_;
};

// While one lives, SIGINT, SIGTERM and SIGHUP only take note, so that files half written or
// moved aside can be dealt with before the program ends; each step of the writing asks
// ThrowIfInterrupted. A signal the program was started ignoring (nohup) stays ignored.
class InterruptGuard {
public:
    InterruptGuard();
    InterruptGuard(const InterruptGuard&) = delete;
    InterruptGuard& operator=(const InterruptGuard&) = delete;
    ~InterruptGuard();

    // Throws Interrupted (with an empty text) once a signal was noted.
    static void ThrowIfInterrupted();
};

// The signal the last guard noted, or 0: the program ends by it once it has cleaned up, so
// that the shell sees the signal as usual.
int NotedSignal();

} // namespace writing
