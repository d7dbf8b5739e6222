// SPDX-License-Identifier: MIT
// vuvmake on other programs' files: an Anki package of 50 000 notes (anki21b), a workbook of
// 100 000 rows (.xlsx, shared strings), a Word document's table of 100 000 rows and an old Excel
// workbook of 65 536 (LibreOffice's .xls), each made into its card files by the built program, run
// as its own process so that its peak memory is its own; beside each peak, that of a run on a
// one-card list, which is the program itself.

#include "VuvmakeProcess.h"
#include "tests/support/PeerFiles.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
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

// A Word document of one table, its rows as LibreOffice writes them: a paragraph in each cell,
// the text in one run.
const std::string& document()
{
    static const std::string path = [] {
        std::string body = "<w:tbl><w:tblGrid><w:gridCol/><w:gridCol/></w:tblGrid>";
        const auto cell = [](const std::string& text) {
            return "<w:tc><w:tcPr><w:tcW w:w=\"4819\" w:type=\"dxa\"/></w:tcPr><w:p><w:pPr>"
                   "<w:pStyle w:val=\"TableContents\"/></w:pPr><w:r><w:t>" +
                   text + "</w:t></w:r></w:p></w:tc>";
        };
        for (int i = 0; i < 100000; ++i) {
            const std::string n = std::to_string(i);
            body += "<w:tr>" + cell("word" + n) + cell("слово " + n) + "</w:tr>";
        }
        body += "</w:tbl>";
        return write(
            "words100k.docx",
            testing_support::ZipOf(
                {{"word/document.xml", "<w:document xmlns:w=\"http://schemas.openxmlformats.org/"
                                       "wordprocessingml/2006/main\"><w:body>" +
                                           body + "</w:body></w:document>"}}));
    }();
    return path;
}

// An old Excel workbook of 65 536 rows, as many as the format holds, that LibreOffice Calc
// writes from a CSV; empty when soffice is not there (scripts/test installs it).
const std::string& oldWorkbook()
{
    static const std::string path = []() -> std::string {
        const auto csv = folder() / "words65k.csv";
        {
            std::ofstream out(csv, std::ios::binary);
            for (int i = 0; i < 65536; ++i) {
                out << "word" << i << ";слово " << i << ";" << i << "\n";
            }
        }
        const auto profile = folder() / "soffice-profile";
        const std::string command =
            "HOME='" + folder().string() + "' soffice '-env:UserInstallation=file://" +
            profile.string() +
            "' --headless --infilter=CSV:59,34,76,1 --convert-to xls --outdir '" +
            folder().string() + "' '" + csv.string() + "' >/dev/null 2>&1";
        const auto xls = folder() / "words65k.xls";
        std::filesystem::remove(xls);
        if (std::system(command.c_str()) != 0 || !std::filesystem::exists(xls)) {
            return {};
        }
        return xls.string();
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

void BM_VuvmakeDocx100k(benchmark::State& state)
{
    run(state, document());
}
BENCHMARK(BM_VuvmakeDocx100k)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_VuvmakeXls65k(benchmark::State& state)
{
    if (oldWorkbook().empty()) {
        state.SkipWithError("soffice could not write the .xls (Debian: libreoffice-calc-nogui)");
        return;
    }
    run(state, oldWorkbook());
}
BENCHMARK(BM_VuvmakeXls65k)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
