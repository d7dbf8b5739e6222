// SPDX-License-Identifier: MIT
#pragma once

// The built vuvmake run as a process of its own, so that its peak memory is its own.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace bench_support {

// Runs `vuvmake --force -o output input`; its peak resident memory in kilobytes, or -1 when it
// failed.
inline long RunVuvmake(const std::string& input, const std::string& output)
{
    std::vector<std::string> args = {KALVORO_VUVMAKE, "--force", "-o", output, input};
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return -1;
    }
    // The peak of the program itself, its VmHWM, looked at until it ends: the rusage of a
    // spawned child counts the pages it shared with this process before its exec.
    long peak = -1;
    int code = 0;
    while (waitpid(pid, &code, WNOHANG) == 0) {
        std::ifstream status("/proc/" + std::to_string(pid) + "/status");
        for (std::string line; std::getline(status, line);) {
            if (line.starts_with("VmHWM:")) {
                peak = std::max(peak, std::stol(line.substr(6)));
            }
        }
        usleep(2000);
    }
    return WIFEXITED(code) && WEXITSTATUS(code) == 0 ? peak : -1;
}

// What the program takes to make one card, in kilobytes: its code and libraries, the part of
// every peak that does not grow with the input. The least of three runs, on a list written in
// folder.
inline long EmptyRunPeak(const std::filesystem::path& folder)
{
    static const long peak = [&folder] {
        const std::string list = (folder / "one.tsv").string();
        std::ofstream(list, std::ios::binary) << "a\tб\n";
        const std::string output = (folder / "one.vuv").string();
        long least = -1;
        for (int i = 0; i < 3; ++i) {
            const long one = RunVuvmake(list, output);
            least = least < 0 || (one >= 0 && one < least) ? one : least;
        }
        return least;
    }();
    return peak;
}

// Times the program on input, writing beside output, and reports its peak, in MB and over the
// input's size, and the same less an empty run's, for what the input itself costs.
inline void RunAndReportPeak(benchmark::State& state, const std::string& input,
                             const std::filesystem::path& output)
{
    const long empty = EmptyRunPeak(output.parent_path());
    long peak = 0;
    for (auto _ : state) {
        peak = RunVuvmake(input, output.string());
        if (peak < 0) {
            state.SkipWithError("vuvmake failed");
        }
    }
    const auto size = static_cast<double>(std::filesystem::file_size(input));
    state.counters["input_MB"] = size / 1e6;
    state.counters["peak_MB"] = static_cast<double>(peak) * 1024 / 1e6;
    state.counters["peak_over_input"] = static_cast<double>(peak) * 1024 / size;
    state.counters["empty_run_MB"] = static_cast<double>(empty) * 1024 / 1e6;
    state.counters["growth_over_input"] = static_cast<double>(peak - empty) * 1024 / size;
}

} // namespace bench_support
