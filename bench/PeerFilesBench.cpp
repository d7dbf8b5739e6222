// SPDX-License-Identifier: MIT
// vuvmake on other programs' files: an Anki package of 50 000 notes (anki21b) and a workbook of
// 100 000 rows (.xlsx, shared strings), each made into its card files by the built program, run
// as its own process so that its peak memory is its own; beside each peak, that of a run on a
// one-card list, which is the program itself.

#include "tests/support/PeerFiles.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

const std::filesystem::path& folder()
{
    static const std::filesystem::path path = [] {
        auto p = std::filesystem::temp_directory_path() / "kalvoro-peer-bench";
        std::filesystem::create_directories(p);
        return p;
    }();
    return path;
}

std::string write(const std::string& name, const std::string& bytes)
{
    const auto file = folder() / name;
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<long>(bytes.size()));
    return file.string();
}

// Notes as a shared vocabulary deck holds them: short HTML fields, one in ten a cloze note.
const std::string& ankiPackage()
{
    static const std::string path = [] {
        std::vector<testing_support::AnkiNote> notes;
        for (int i = 0; i < 50000; ++i) {
            const std::string n = std::to_string(i);
            if (i % 10 == 0) {
                notes.push_back({1600000000000 + i,
                                 true,
                                 {"{{c1::palabra" + n + "}} es <b>слово" + n + "</b>", ""},
                                 "Spanish::Words"});
            } else {
                notes.push_back({1600000000000 + i,
                                 false,
                                 {"word" + n, "слово " + n + "<br>пример &amp; ещё"},
                                 "Spanish::Words"});
            }
        }
        return write("deck50k.apkg",
                     testing_support::AnkiPackage(testing_support::AnkiCollection(
                                                      testing_support::AnkiSchema::Current, notes),
                                                  "collection.anki21b"));
    }();
    return path;
}

const std::string& workbook()
{
    static const std::string path = [] {
        testing_support::SheetRows rows;
        for (int i = 0; i < 100000; ++i) {
            const std::string n = std::to_string(i);
            rows.push_back({"word" + n, "слово " + n, n});
        }
        return write("words100k.xlsx", testing_support::XlsxFile({{"Words", rows}}));
    }();
    return path;
}

// Runs vuvmake on the input; its peak resident memory in kilobytes, or -1 when it failed.
long runVuvmake(const std::string& input)
{
    const std::string output = (folder() / "out.vuv").string();
    std::vector<std::string> args = {KALVORO_VUVMAKE, "--force", "-o", output, input};
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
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
// every peak that does not grow with the input. The least of three runs.
long emptyRunPeak()
{
    static const long peak = [] {
        const std::string list = write("one.tsv", "a\tб\n");
        long least = -1;
        for (int i = 0; i < 3; ++i) {
            const long one = runVuvmake(list);
            least = least < 0 || (one >= 0 && one < least) ? one : least;
        }
        return least;
    }();
    return peak;
}

void run(benchmark::State& state, const std::string& input)
{
    const long empty = emptyRunPeak();
    long peak = 0;
    for (auto _ : state) {
        peak = runVuvmake(input);
        if (peak < 0) {
            state.SkipWithError("vuvmake failed");
        }
    }
    const auto size = static_cast<double>(std::filesystem::file_size(input));
    state.counters["input_MB"] = size / 1e6;
    state.counters["peak_MB"] = static_cast<double>(peak) * 1024 / 1e6;
    state.counters["peak_over_input"] = static_cast<double>(peak) * 1024 / size;
    // The same peak less an empty run's, for what the input itself costs.
    state.counters["empty_run_MB"] = static_cast<double>(empty) * 1024 / 1e6;
    state.counters["growth_over_input"] = static_cast<double>(peak - empty) * 1024 / size;
}

void BM_VuvmakeAnkiPackage50k(benchmark::State& state)
{
    run(state, ankiPackage());
}
BENCHMARK(BM_VuvmakeAnkiPackage50k)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_VuvmakeXlsx100k(benchmark::State& state)
{
    run(state, workbook());
}
BENCHMARK(BM_VuvmakeXlsx100k)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
