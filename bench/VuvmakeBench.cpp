// SPDX-License-Identifier: MIT
// vuvmake on a 100 000-row word list against its floor, reading the same file's bytes: the
// conversion alone in memory, a list whose first sides are all the same (100 000 repeats to
// report), a semicolon list whose separator must be guessed, and the whole command writing 196
// card files, in this process and as the built program with its peak memory.

#include "VuvmakeProcess.h"
#include "reading/CardMaker.h"
#include "services/TextFile.h"
#include "tools/vuvmake/Command.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Word pairs as a plain-text export holds them; every tenth has a quoted field with a tab and
// a line break, every seventh an ampersand. No two sides are the same.
std::string wordList(int rows)
{
    std::string text;
    for (int i = 0; i < rows; ++i) {
        const std::string n = std::to_string(i);
        if (i % 10 == 0) {
            text += "\"word " + n + "\tnote\"\t\"слово " + n + "\nпример\"\n";
        } else if (i % 7 == 0) {
            text += "salt & pepper " + n + "\tсоль и перец " + n + "\n";
        } else {
            text += "word" + n + "\tслово" + n + "\n";
        }
    }
    return text;
}

const std::filesystem::path& folder()
{
    static const std::filesystem::path path = [] {
        auto p = std::filesystem::temp_directory_path() / "kalvoro-vuvmake-bench";
        std::filesystem::create_directories(p);
        return p;
    }();
    return path;
}

const std::string& input()
{
    static const std::string path = [] {
        const auto file = folder() / "words100k.tsv";
        const std::string bytes = wordList(100000);
        std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<long>(bytes.size()));
        return file.string();
    }();
    return path;
}

void BM_Floor_ReadBytes100k(benchmark::State& state)
{
    const std::u16string path(input().begin(), input().end());
    for (auto _ : state) {
        benchmark::DoNotOptimize(services::ReadFileBytes(path));
    }
    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * std::filesystem::file_size(input())));
}
BENCHMARK(BM_Floor_ReadBytes100k)->Unit(benchmark::kMillisecond);

void BM_MakeCards100k(benchmark::State& state)
{
    const std::string bytes = wordList(100000);
    for (auto _ : state) {
        const reading::MadeCards made = reading::MakeCards(bytes, {});
        if (made.failed || made.cards.size() != 100000) {
            state.SkipWithError("the word list was not read whole");
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_MakeCards100k)->Unit(benchmark::kMillisecond);

void BM_MakeCards100kRepeats(benchmark::State& state)
{
    std::string bytes;
    for (int i = 0; i < 100000; ++i) {
        bytes += "same\tодно " + std::to_string(i) + "\n";
    }
    for (auto _ : state) {
        const reading::MadeCards made = reading::MakeCards(bytes, {});
        if (made.failed || made.cards.size() != 100000 || made.findings.size() != 21) {
            state.SkipWithError("the repeats were not summed up");
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_MakeCards100kRepeats)->Unit(benchmark::kMillisecond);

// A spreadsheet's semicolon list with commas in the cells: every record read for each of the
// four separators before the cards are made.
void BM_MakeCards100kGuessedSemicolons(benchmark::State& state)
{
    std::string bytes;
    for (int i = 0; i < 100000; ++i) {
        const std::string n = std::to_string(i);
        bytes += i % 2 == 0 ? "дом " + n + ", жилище;house " + n + ", home\n"
                            : "кот " + n + ";cat " + n + "\n";
    }
    for (auto _ : state) {
        const reading::MadeCards made = reading::MakeCards(bytes, {});
        if (made.failed || made.cards.size() != 100000 || !made.findings.empty()) {
            state.SkipWithError("the list was not read as semicolons");
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_MakeCards100kGuessedSemicolons)->Unit(benchmark::kMillisecond);

void BM_Vuvmake100k(benchmark::State& state)
{
    const std::string output = (folder() / "words.vuv").string();
    for (auto _ : state) {
        std::ostringstream out;
        std::ostringstream err;
        if (vuvmake::RunVuvmake({"--force", "-o", output, input()}, out, err) != 0) {
            state.SkipWithError(err.str().c_str());
        }
    }
    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * std::filesystem::file_size(input())));
}
BENCHMARK(BM_Vuvmake100k)->Unit(benchmark::kMillisecond);

// The program as a user runs it: its start, the read, the 196 files, and its peak.
void BM_VuvmakeProcess100k(benchmark::State& state)
{
    bench_support::RunAndReportPeak(state, input(), folder() / "words.vuv");
}
BENCHMARK(BM_VuvmakeProcess100k)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
