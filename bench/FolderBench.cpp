// SPDX-License-Identifier: MIT
// Entering a folder of 100 000 files (1 000 of them decks) from the chooser and going back:
// the folder list reads the folder once, and the file list shows the decks from that reading.

#include "WidgetBenchMain.h"
#include "controls/TApplication.h"
#include "window/Unit1.h"

#include <QTest>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

namespace {

constexpr int kFiles = 100'000;

std::filesystem::path bigFolder()
{
    const auto root = std::filesystem::temp_directory_path() / "kalvoro-bench-folder";
    const auto folder = root / "big";
    const auto done = root / ".made";
    if (!std::filesystem::exists(done)) {
        std::filesystem::create_directories(folder);
        for (int i = 0; i < kFiles; ++i) {
            const std::string name = "file" + std::to_string(i) + (i % 100 == 0 ? ".vuv" : ".txt");
            std::ofstream(folder / name) << "x";
        }
        std::ofstream(done) << kFiles;
    }
    return root;
}

int rowOf(const QListWidget& list, const QString& name)
{
    const QList<QListWidgetItem*> found = list.findItems(name, Qt::MatchExactly);
    return found.isEmpty() ? -1 : list.row(found.front());
}

void BM_EnterA100000FileFolder(benchmark::State& state)
{
    const auto root = bigFolder();
    window::TForm1 form(QString::fromStdString(root.string()));
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        state.SkipWithError("the window was not shown");
        return;
    }
    QTest::mouseClick(form.Button3, Qt::LeftButton);
    auto& folders = *form.DirectoryListBox1;
    for (auto _ : state) {
        folders.OpenEntry(rowOf(folders, QStringLiteral("big")));
        QCoreApplication::processEvents();
        state.PauseTiming();
        if (form.FileListBox1->count() != kFiles / 100) {
            state.SkipWithError("the decks are not listed");
            return;
        }
        // Back to the folder above: the entry before the current one.
        folders.OpenEntry(folders.currentRow() - 1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EnterA100000FileFolder)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return bench::RunWidgetBenchmarks<controls::TApplication>(argc, argv);
}
