// SPDX-License-Identifier: MIT
// The card reader against its floor: reading the same bytes into memory. Each load reports
// bytes per second and x_floor, its time over the floor's for the same file.

#include "DeckFiles.h"
#include "cardcheck/CardCheck.h"
#include "cardcheck/Tsv.h"
#include "deck/CardFileReader.h"
#include "deck/TrainingRun.h"
#include "services/TextDecoding.h"
#include "services/TextFile.h"
#include "tests/support/SilentDisplay.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <malloc.h>
#include <map>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

using testing_support::SilentDisplay;

// Bench files live for the whole run, written once each.
std::u16string benchFile(const std::string& name, const std::string& bytes)
{
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / "kalvoro-bench";
        std::filesystem::create_directories(path);
        return path;
    }();
    const auto path = folder / name;
    if (!std::filesystem::exists(path) || std::filesystem::file_size(path) != bytes.size()) {
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<long>(bytes.size()));
    }
    return services::FromUtf8(path.string());
}

double secondsOf(const std::function<void()>& work)
{
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The median time to read the file's bytes into memory.
double floorSeconds(const std::u16string& path)
{
    std::vector<double> times;
    for (int i = 0; i < 7; ++i) {
        times.push_back(
            secondsOf([&] { benchmark::DoNotOptimize(services::ReadFileBytes(path)); }));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void reportAgainstFloor(benchmark::State& state, const std::u16string& path, double seconds,
                        std::size_t bytes)
{
    const double perIteration = seconds / static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["x_floor"] = perIteration / floorSeconds(path);
}

void loadBench(benchmark::State& state, const std::string& name, const std::string& bytes)
{
    const std::u16string path = benchFile(name, bytes);
    SilentDisplay display;
    double seconds = 0;
    for (auto _ : state) {
        auto training = std::make_unique<deck::TrainingState>();
        seconds += secondsOf([&] { deck::LoadCardFile(*training, display, path); });
        benchmark::DoNotOptimize(training->max_rec);
    }
    reportAgainstFloor(state, path, seconds, bytes.size());
}

void BM_Floor_ReadBytes(benchmark::State& state, const std::string& name, const std::string& bytes)
{
    const std::u16string path = benchFile(name, bytes);
    for (auto _ : state) {
        benchmark::DoNotOptimize(services::ReadFileBytes(path));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

const std::map<std::string, bench::Encoding> kEncodings = {
    {"utf8_mark", bench::Encoding::Utf8WithMark},
    {"utf8_no_mark", bench::Encoding::Utf8WithoutMark},
    {"windows1251", bench::Encoding::Windows1251},
    {"utf16le", bench::Encoding::Utf16Le},
};

void BM_OpenAndShuffle512(benchmark::State& state)
{
    const std::u16string path =
        benchFile("deck512_utf8_mark.vuv", bench::Deck512(bench::Encoding::Utf8WithMark));
    SilentDisplay display;
    deck::TrainingState training;
    deck::LoadCardFile(training, display, path);
    const int maxRec = training.max_rec;
    services::ClockRandomSource random;
    for (auto _ : state) {
        training.max_rec = maxRec;
        deck::OpenDeck(training, display, random);
        benchmark::DoNotOptimize(training.side_rec[1]);
    }
}

// The tool prints each finding as it comes; the benchmarks only count them.
void countFinding(const cardcheck::Finding& finding)
{
    static std::size_t findings = 0;
    findings += finding.message.size() > 0 ? 1 : 0;
    benchmark::DoNotOptimize(findings);
}

// work (which reads the file itself) against reading the file, the two interleaved in every
// iteration so that a busy machine slows both alike.
void againstInterleavedFloor(benchmark::State& state, const std::u16string& path, std::size_t bytes,
                             const std::function<void()>& work)
{
    double seconds = 0;
    double floor = 0;
    for (auto _ : state) {
        floor += secondsOf([&] { benchmark::DoNotOptimize(services::ReadFileBytes(path)); });
        seconds += secondsOf(work);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["x_floor"] = seconds / floor;
}

void BM_Check50MB(benchmark::State& state, const std::string& name, const std::string& bytes)
{
    const std::u16string path = benchFile(name, bytes);
    againstInterleavedFloor(state, path, bytes.size(), [&] {
        benchmark::DoNotOptimize(
            cardcheck::CheckCardBytes(services::ReadFileBytes(path), countFinding));
    });
}

// While it lives, freed memory stays in the process and big blocks come from its heap, so
// iterations after the first reuse pages the system has already given. On this machine a
// fresh page costs about as much as the work done on it, which would hide the rate of the
// work itself behind the sizes at which the C library starts to map memory afresh.
class ReusedMemory {
public:
    ReusedMemory()
    {
        ::mallopt(M_MMAP_MAX, 0);
        ::mallopt(M_TRIM_THRESHOLD, 1 << 30);
    }
    ReusedMemory(const ReusedMemory&) = delete;
    ReusedMemory& operator=(const ReusedMemory&) = delete;
    ~ReusedMemory()
    {
        ::mallopt(M_MMAP_MAX, 65536);
        ::mallopt(M_TRIM_THRESHOLD, 128 * 1024);
    }
};

// Inputs built to make a careless reader or checker quadratic: the rate must not fall with
// the size.
void BM_Pathological(benchmark::State& state, const bench::PathologicalShape& shape, bool check)
{
    const ReusedMemory reused;
    const std::string bytes = shape.make(static_cast<std::size_t>(state.range(0)));
    SilentDisplay display;
    for (auto _ : state) {
        if (check) {
            benchmark::DoNotOptimize(cardcheck::CheckCardBytes(bytes, countFinding));
        } else {
            // The load takes its bytes; copying them is not the reader's work.
            state.PauseTiming();
            std::string copy = bytes;
            auto training = std::make_unique<deck::TrainingState>();
            state.ResumeTiming();
            deck::LoadCardBytes(*training, display, std::move(copy));
            benchmark::DoNotOptimize(training->max_rec);
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

// What `vuvcheck --tsv` does with a long deck: check it and export the 512 cards it trains.
void BM_Tsv64MB(benchmark::State& state)
{
    const std::u16string path = benchFile("many_cards_64mb.vuv", bench::ManyCards(64u << 20));
    againstInterleavedFloor(state, path, 64u << 20, [&] {
        const cardcheck::CheckResult result =
            cardcheck::CheckCardBytes(services::ReadFileBytes(path), countFinding);
        benchmark::DoNotOptimize(cardcheck::CardsAsTsv(result.trained));
    });
}

void registerAll()
{
    for (const auto& [name, encoding] : kEncodings) {
        const std::string file = "deck512_" + name + ".vuv";
        const std::string bytes = bench::Deck512(encoding);
        benchmark::RegisterBenchmark(("BM_Floor_ReadBytes/deck512_" + name).c_str(),
                                     BM_Floor_ReadBytes, file, bytes);
        benchmark::RegisterBenchmark(("BM_Load/deck512_" + name).c_str(), loadBench, file, bytes);
    }
    const std::map<std::string, std::string> big = {
        {"many_cards_64mb", bench::ManyCards(64u << 20)},
        {"long_sides_64mb", bench::LongSides(64u << 20)},
    };
    for (const auto& [name, bytes] : big) {
        benchmark::RegisterBenchmark(("BM_Floor_ReadBytes/" + name).c_str(), BM_Floor_ReadBytes,
                                     name + ".vuv", bytes)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_Load/" + name).c_str(), loadBench, name + ".vuv", bytes)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("BM_OpenAndShuffle512", BM_OpenAndShuffle512);
    benchmark::RegisterBenchmark("BM_Check50MB/many_cards", BM_Check50MB, "many_cards_50mb.vuv",
                                 bench::ManyCards(50u << 20))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_Check50MB/long_sides", BM_Check50MB, "long_sides_50mb.vuv",
                                 bench::LongSides(50u << 20))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_Tsv64MB", BM_Tsv64MB)->Unit(benchmark::kMillisecond);
    for (const bench::PathologicalShape& shape : bench::PathologicalShapes()) {
        for (const bool check : {false, true}) {
            const std::string name =
                std::string(check ? "BM_Pathological/check/" : "BM_Pathological/load/") +
                shape.name;
            benchmark::RegisterBenchmark(name.c_str(), BM_Pathological, shape, check)
                ->Arg(1 << 20)
                ->Arg(8 << 20)
                ->Arg(64 << 20)
                ->Unit(benchmark::kMillisecond);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
