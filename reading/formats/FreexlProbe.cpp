// SPDX-License-Identifier: MIT
#include "FreexlProbe.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <freexl.h>
#include <fstream>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace reading {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

constexpr int kTooBig = 4;
// A child that neither ends nor fails in this long is taken for a damaged file.
constexpr auto kLongest = std::chrono::seconds(60);

// A process's virtual (field 0) or resident (field 1) size in bytes, from its statm.
std::uint64_t statm(int field, const std::string& process = "self")
{
    std::ifstream in("/proc/" + process + "/statm");
    std::uint64_t size = 0;
    std::uint64_t resident = 0;
    in >> size >> resident;
    const auto page = static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
    return (field == 0 ? size : resident) * page;
}

// Set by a fuzzer to report the process's death; the child's is not a finding of its own.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

[[noreturn]] void openInChild(const std::string& path, std::uint64_t memoryBound)
{
    if (__sanitizer_set_death_callback != nullptr) {
        __sanitizer_set_death_callback(nullptr);
    }
    prctl(PR_SET_PDEATHSIG, SIGKILL); // not left behind by a reader that ended
    // The sanitizer's shadow memory needs the address space whole; its build watches the
    // resident size instead.
    if (!kAddressSanitizer) {
        const rlim_t limit = statm(0) + memoryBound;
        const rlimit space{limit, limit};
        setrlimit(RLIMIT_AS, &space);
    }
    const std::uint64_t before = statm(1);
    const void* handle = nullptr;
    int opened = freexl_open(path.c_str(), &handle);
    if (opened == FREEXL_OK && handle == nullptr) {
        opened = FREEXL_INSUFFICIENT_MEMORY; // what FreeXL says when its cells found no room
    }
    // A sheet's cells are laid out when it is first chosen: every sheet is, as the reader may.
    unsigned sheets = 0;
    if (opened == FREEXL_OK) {
        freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheets);
    }
    for (unsigned i = 0; i < sheets && i < 0xFFFF && opened == FREEXL_OK; ++i) {
        if (freexl_select_active_worksheet(handle, static_cast<unsigned short>(i)) ==
            FREEXL_INSUFFICIENT_MEMORY) {
            opened = FREEXL_INSUFFICIENT_MEMORY;
        }
    }
    const bool tooBig = opened == FREEXL_INSUFFICIENT_MEMORY || statm(1) > before + memoryBound;
    _exit(tooBig ? kTooBig : 0);
}

} // namespace

FreexlProbe ProbeFreexlOpen(const std::string& path, std::uint64_t memoryBound)
{
    // The child's memory is watched from here too: under the sanitizer it has no limit.
    const std::uint64_t allowed = statm(1) + memoryBound;
    const pid_t child = fork();
    if (child < 0) {
        return FreexlProbe::Opened; // no child to be had: FreeXL is asked here, as before
    }
    if (child == 0) {
        openInChild(path, memoryBound);
    }
    const auto until = std::chrono::steady_clock::now() + kLongest;
    int status = 0;
    for (auto pause = std::chrono::microseconds(100);;) {
        const pid_t ended = waitpid(child, &status, WNOHANG);
        if (ended == child) {
            break;
        }
        if (ended < 0 && errno != EINTR) {
            return FreexlProbe::Damaged;
        }
        if (statm(1, std::to_string(child)) > allowed) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return FreexlProbe::TooBig;
        }
        if (std::chrono::steady_clock::now() > until) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return FreexlProbe::Damaged;
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::microseconds(20000));
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        return FreexlProbe::Opened;
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == kTooBig) {
        return FreexlProbe::TooBig;
    }
    return FreexlProbe::Damaged;
}

} // namespace reading
