// SPDX-License-Identifier: MIT
// From a click on a 512-card file in the file list to the first question painted: the click's
// handler reads, shuffles and repaints the question label before it returns.

#include "DeckFiles.h"
#include "WidgetBenchMain.h"
#include "controls/TApplication.h"
#include "window/Unit1.h"

#include <QTest>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

namespace {

void BM_ClickToFirstQuestion(benchmark::State& state)
{
    const auto folder = std::filesystem::temp_directory_path() / "kalvoro-bench-window";
    std::filesystem::create_directories(folder);
    const std::string bytes = bench::Deck512(bench::Encoding::Utf8WithMark);
    std::ofstream(folder / "deck512.vuv", std::ios::binary)
        .write(bytes.data(), static_cast<long>(bytes.size()));

    window::TForm1 form(QString::fromStdString(folder.string()));
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        state.SkipWithError("the window was not shown");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        QTest::mouseClick(form.Button3, Qt::LeftButton);
        const QRect entry = form.FileListBox1->visualItemRect(form.FileListBox1->item(0));
        state.ResumeTiming();
        QTest::mouseClick(form.FileListBox1->viewport(), Qt::LeftButton, {}, entry.center());
    }
    if (form.State().max_rec != 1023) {
        state.SkipWithError("the deck did not load");
    }
}
BENCHMARK(BM_ClickToFirstQuestion)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return bench::RunWidgetBenchmarks<controls::TApplication>(argc, argv);
}
