// SPDX-License-Identifier: MIT
// The heaviest load there is: 512 cards whose sides fill a 64 MB file, in UTF-8 and in
// UTF-16, each against reading the same file's bytes. Every repetition reads the file and
// loads it, one after the other, so a busy machine slows both alike; x_read is the load's time
// over the read's.

#include "DeckFiles.h"
#include "deck/CardFileReader.h"
#include "services/TextDecoding.h"
#include "services/TextFile.h"
#include "tests/support/SilentDisplay.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

std::string utf16LeWithMark(const std::string& utf8WithMark)
{
    const std::u16string text = services::FromUtf8(std::string_view(utf8WithMark).substr(3));
    std::string bytes = "\xFF\xFE";
    bytes.reserve(2 + 2 * text.size());
    for (const char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

std::u16string writtenOnce(const std::string& name, const std::string& bytes)
{
    const auto folder = std::filesystem::temp_directory_path() / "kalvoro-bench";
    std::filesystem::create_directories(folder);
    const auto path = folder / name;
    if (!std::filesystem::exists(path) || std::filesystem::file_size(path) != bytes.size()) {
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<long>(bytes.size()));
    }
    return services::FromUtf8(path.string());
}

void BM_LongSides(benchmark::State& state, const std::u16string& path)
{
    testing_support::SilentDisplay display;
    double readSeconds = 0;
    double loadSeconds = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        benchmark::DoNotOptimize(services::ReadFileBytes(path));
        readSeconds += std::chrono::duration<double>(Clock::now() - start).count();

        auto training = std::make_unique<deck::TrainingState>();
        start = Clock::now();
        deck::LoadCardFile(*training, display, path);
        loadSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        benchmark::DoNotOptimize(training->max_rec);
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["read_ms"] = 1000 * readSeconds / runs;
    state.counters["load_ms"] = 1000 * loadSeconds / runs;
    state.counters["x_read"] = loadSeconds / readSeconds;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string utf8 = bench::LongSides(64u << 20);
    const std::u16string utf8Path = writtenOnce("long_sides_64mb.vuv", utf8);
    // The same kind of text in UTF-16 (2 bytes a unit), also about 64 MB in the file.
    const std::u16string utf16Path =
        writtenOnce("long_sides_64mb_utf16le.vuv", utf16LeWithMark(bench::LongSides(46u << 20)));
    benchmark::RegisterBenchmark("BM_LongSides/utf8_64mb", BM_LongSides, utf8Path)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
    benchmark::RegisterBenchmark("BM_LongSides/utf16le_64mb", BM_LongSides, utf16Path)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
