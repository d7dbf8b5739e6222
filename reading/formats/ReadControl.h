// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <cstdint>
#include <exception>

namespace reading {

// How a face that reads on a thread of its own follows a read and stops it. Cancel and Progress
// may be called from any thread while the read runs on another.
class ReadControl {
public:
    void Cancel() { cancelled_.store(true, std::memory_order_relaxed); }
    bool Cancelled() const { return cancelled_.load(std::memory_order_relaxed); }

    // The share of the part being read that is done, 0 to 1: a file's records, or a member of an
    // archive as it is unpacked. A file read in several parts starts again from 0 for each.
    double Progress() const { return progress_.load(std::memory_order_relaxed); }
    void Report(std::uint64_t done, std::uint64_t total);

private:
    std::atomic<bool> cancelled_{false};
    std::atomic<double> progress_{0.0};
};

// What a read whose control was cancelled throws, from the next place that looks.
class ReadCancelled : public std::exception {
public:
    const char* what() const noexcept override { return "чтение отменено"; }
};

// The control of the read that runs on this thread, for as long as this lives. The readers look
// at it where they already count what they make (every record, every piece unpacked), so that no
// reader has to be handed it; without one, reading goes as it always did.
class ReadControlScope {
public:
    explicit ReadControlScope(ReadControl* control);
    ~ReadControlScope();
    ReadControlScope(const ReadControlScope&) = delete;
    ReadControlScope& operator=(const ReadControlScope&) = delete;

private:
    ReadControl* outer_;
};

// Throws ReadCancelled when this thread's read was cancelled.
void CheckCancelled();
// True when this thread's read was cancelled, for a library's callback that must not throw.
bool ReadIsCancelled();
// Tells this thread's control, if any, that done of total bytes are read.
void ReportRead(std::uint64_t done, std::uint64_t total);

} // namespace reading
