// SPDX-License-Identifier: MIT
// The card maker on a 100 000-row word list: from opening the file to its first rows painted,
// and one page of scrolling painted, as a frame of the window.

#include "NoQuestions.h"
#include "WidgetBenchMain.h"
#include "maker/MakerWindow.h"

#include <QApplication>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

namespace {

QString wordList()
{
    const auto path = std::filesystem::temp_directory_path() / "kalvoro-maker-bench.tsv";
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < 100000; ++i) {
        out << "word " << i << "\tслово " << i << (i % 7 == 0 ? " & ещё" : "") << "\n";
    }
    return QString::fromStdString(path.string());
}

// The members are built in order, so questions exists before the window that takes it, and the
// list file is written once.
struct Fixture {
    bench::NoQuestions questions;
    maker::MakerWindow window{questions};
    QString list = wordList();
};

Fixture& fixture()
{
    // The fixture is static, so both benchmarks share one window and one file, and the window is
    // shown only the first time.
    static Fixture f;
    if (!f.window.isVisible()) {
        f.window.show();
        if (!QTest::qWaitForWindowExposed(&f.window)) {
            qFatal("the window was not shown");
        }
    }
    return f;
}

void BM_Open100kToFirstRowsPainted(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        if (!f.window.OpenFile(f.list)) {
            state.SkipWithError("the list did not open");
            return;
        }
        // repaint() paints at once rather than queueing, so the paint falls inside the timed
        // iteration.
        f.window.Table()->viewport()->repaint();
    }
    if (f.window.Table()->model()->rowCount() != 100000) {
        state.SkipWithError("the list was not read whole");
    }
}
// Opening replaces the list each iteration, so every timed pass reads all 100 000 rows and then
// paints the rows now in view.
BENCHMARK(BM_Open100kToFirstRowsPainted)->Unit(benchmark::kMillisecond);

void BM_ScrollPage100k(benchmark::State& state)
{
    Fixture& f = fixture();
    // When the scroll benchmark runs alone, the list is opened here, outside the timing.
    if (f.window.Table()->model()->rowCount() != 100000) {
        f.window.OpenFile(f.list);
    }
    QScrollBar* bar = f.window.Table()->verticalScrollBar();
    bar->setValue(0);
    for (auto _ : state) {
        // Each pass moves one page down and wraps to 0 once another page would reach the maximum,
        // so scrolling never stalls at the bottom.
        bar->setValue(
            bar->value() + bar->pageStep() < bar->maximum() ? bar->value() + bar->pageStep() : 0);
        f.window.Table()->viewport()->repaint();
    }
}
BENCHMARK(BM_ScrollPage100k)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return bench::RunWidgetBenchmarks<QApplication>(argc, argv);
}
