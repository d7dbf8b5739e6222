// SPDX-License-Identifier: MIT
// One cell edited and one row added in a 1 000 000-row list: the card maker's table alone, and
// in its window with the table painted and the findings shown, as a frame of the window; in the
// window also on a list where every tenth row has a finding, so that the findings list is long.

#include "NoQuestions.h"
#include "WidgetBenchMain.h"
#include "maker/CardTableModel.h"
#include "maker/MakerWindow.h"
#include "maker/RowFindings.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QListView>
#include <QTableView>
#include <QTest>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <utility>

namespace {

constexpr int kRows = 1000000;
constexpr int kMiddle = kRows / 2;

// Every seventh first side is one seen before, so that the edits move repeat marks too. With
// noted, every tenth second side mixes a Latin 'o' into its Cyrillic word, which the side rules
// warn of: a list whose findings list is long. (A list read says such findings alike only up
// to a count, so these are found here as an edit finds them.)
maker::ListContents million(bool noted = false)
{
    maker::ListContents contents;
    // With the room a list read keeps for rows added (maker/ReadRows).
    contents.rows.reserve(kRows + kRows / 16 + 16);
    contents.rows.resize(kRows);
    for (int i = 0; i < kRows; ++i) {
        maker::CardRow& row = contents.rows[static_cast<std::size_t>(i)];
        row.first = QStringLiteral("word %1").arg(i % 7 == 0 ? i / 7 : i);
        if (noted && i % 10 == 0) {
            row.second = QStringLiteral("слoво %1").arg(i);
            maker::CheckEditedRow(row);
        } else {
            row.second = QStringLiteral("слово %1").arg(i);
        }
    }
    return contents;
}

QString millionFile()
{
    const auto path = std::filesystem::temp_directory_path() / "kalvoro-maker-million.tsv";
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < kRows; ++i) {
        out << "word " << (i % 7 == 0 ? i / 7 : i) << "\tслово " << i << "\n";
    }
    return QString::fromStdString(path.string());
}

// A side typed over and over: a repeat of an earlier row, then a text of its own.
QString nextText(int iteration)
{
    return iteration % 2 == 0 ? QStringLiteral("слово 7")
                              : QStringLiteral("кoшка %1").arg(iteration);
}

maker::CardTableModel& model()
{
    static maker::CardTableModel* made = [] {
        auto* m = new maker::CardTableModel;
        m->ExchangeContents(million());
        return m;
    }();
    return *made;
}

void BM_ModelEditCell1M(benchmark::State& state)
{
    maker::CardTableModel& m = model();
    int iteration = 0;
    for (auto _ : state) {
        if (!m.EditSide(kMiddle, 1, nextText(iteration++))) {
            state.SkipWithError("the edit was not taken");
            return;
        }
    }
}
BENCHMARK(BM_ModelEditCell1M)->Unit(benchmark::kMillisecond);

void BM_ModelAddRow1M(benchmark::State& state)
{
    maker::CardTableModel& m = model();
    for (auto _ : state) {
        m.AddRow(kMiddle);
        state.PauseTiming();
        m.UndoStack().undo();
        state.ResumeTiming();
    }
    if (m.rowCount() != kRows) {
        state.SkipWithError("the rows added were not taken back");
    }
}
BENCHMARK(BM_ModelAddRow1M)->Unit(benchmark::kMillisecond)->Iterations(50);

struct Window {
    bench::NoQuestions questions;
    maker::MakerWindow window{questions};
};

// The window with the plain list, or with the one where every tenth row has a finding.
Window& window(bool noted)
{
    static Window* made[2] = {};
    Window*& w = made[noted ? 1 : 0];
    if (w == nullptr) {
        w = new Window;
        w->window.show();
        if (!QTest::qWaitForWindowExposed(&w->window)) {
            qFatal("the window was not shown");
        }
        if (noted) {
            w->window.Model().ExchangeContents(million(true));
        } else if (!w->window.OpenFile(millionFile())) {
            qFatal("the window did not open the list");
        }
        if (noted && w->window.Problems()->model()->rowCount() < kRows / 10) {
            qFatal("the list's findings are not shown");
        }
    }
    return *w;
}

// The table shows the rows edited: the frame after the edit is painted.
void showRow(maker::MakerWindow& w, int row)
{
    w.Table()->scrollTo(w.Model().index(row, 0));
    w.Table()->viewport()->repaint();
}

// The findings list is painted too: a list built again on each change costs its frame there.
void paint(maker::MakerWindow& w)
{
    w.Table()->viewport()->repaint();
    w.Problems()->viewport()->repaint();
}

// range(0): 1 when every tenth row has a finding.
void BM_WindowEditCell1M(benchmark::State& state)
{
    Window& w = window(state.range(0) != 0);
    showRow(w.window, kMiddle);
    int iteration = 0;
    for (auto _ : state) {
        w.window.Model().EditSide(kMiddle, 1, nextText(iteration++));
        paint(w.window);
    }
    if (w.window.Model().rowCount() != kRows) {
        state.SkipWithError("the list was not read whole");
    }
}

void BM_WindowAddRow1M(benchmark::State& state)
{
    Window& w = window(state.range(0) != 0);
    showRow(w.window, kMiddle);
    for (auto _ : state) {
        w.window.Model().AddRow(kMiddle);
        paint(w.window);
        state.PauseTiming();
        w.window.Model().UndoStack().undo();
        state.ResumeTiming();
    }
}

// The plain list 50 times, the one with findings 5: its findings list, once made again from
// every row, took seconds a change.
int registerWindowCases(const char* name, void (*run)(benchmark::State&))
{
    for (const auto& [noted, iterations] : {std::pair{0, 50}, std::pair{1, 5}}) {
        benchmark::RegisterBenchmark(name, run)
            ->ArgName("noted")
            ->Arg(noted)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(iterations);
    }
    return 0;
}
const int registered = registerWindowCases("BM_WindowEditCell1M", BM_WindowEditCell1M) +
                       registerWindowCases("BM_WindowAddRow1M", BM_WindowAddRow1M);

} // namespace

int main(int argc, char** argv)
{
    return bench::RunWidgetBenchmarks<QApplication>(argc, argv);
}
