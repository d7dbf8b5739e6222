// SPDX-License-Identifier: MIT
// vuvmake on other programs' files: an Anki package of 50 000 notes (anki21b) and a workbook of
// 100 000 rows (.xlsx, shared strings), each made into its card files by the built program, run
// as its own process so that its peak memory is its own; beside each peak, that of a run on a
// one-card list, which is the program itself.

#include "VuvmakeProcess.h"
#include "tests/support/PeerFiles.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

// Notes as a shared vocabulary deck holds them: short HTML fields, one in ten a cloze note, with
// every column and index Anki writes beside them, which take most of the package.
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
                                                      testing_support::AnkiSchema::Current, notes,
                                                      0, testing_support::AnkiColumns::AsAnki),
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

void run(benchmark::State& state, const std::string& input)
{
    bench_support::RunAndReportPeak(state, input, folder() / "out.vuv");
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
