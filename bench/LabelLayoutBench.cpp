// SPDX-License-Identifier: MIT
// A card side of 10 000 to 1 000 000 characters, one word and many words, in the question
// label's font and width: finding all its lines, drawing what the label shows, and, in a label
// on screen, the longest the event loop waits while the side is laid out (longest_wait_ms) and
// the time until it is painted (shown_ms).

#include "WidgetBenchMain.h"
#include "controls/CaptionLines.h"
#include "controls/TApplication.h"
#include "controls/TForm.h"
#include "controls/TLabel.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

// The question label's size and font.
const QSize kLabel(423, 232);

QFont labelFont()
{
    return controls::FontWithCharacterHeight(QStringLiteral("DejaVu Sans"), 32, true);
}

QString side(bool oneWord, int length)
{
    if (oneWord) {
        return QString(length, u'ж');
    }
    return QStringLiteral("слово ").repeated(length / 6);
}

void BM_FindLines(benchmark::State& state, bool oneWord)
{
    const QString caption = side(oneWord, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        controls::CaptionLines lines(caption, labelFont(), kLabel.width());
        lines.Advance(std::chrono::hours(1));
        benchmark::DoNotOptimize(lines.Height());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_DrawShownLines(benchmark::State& state, bool oneWord)
{
    const QString caption = side(oneWord, static_cast<int>(state.range(0)));
    controls::CaptionLines lines(caption, labelFont(), kLabel.width());
    lines.Advance(std::chrono::hours(1));
    QImage image(kLabel, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        lines.Draw(painter, QPointF(0, std::floor((kLabel.height() - lines.Height()) / 2)), 0,
                   kLabel.height());
    }
}

// The side set on a label on screen, as the window sets a question: a timer that should fire
// at once measures how long each turn of the event loop is held.
void BM_ShownInALabel(benchmark::State& state, bool oneWord)
{
    const QString caption = side(oneWord, static_cast<int>(state.range(0)));
    double longestWait = 0;
    double shown = 0;
    for (auto _ : state) {
        QWidget window;
        window.resize(kLabel);
        controls::TLabel label(&window);
        label.resize(kLabel);
        label.setFont(labelFont());
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) {
            state.SkipWithError("the label was not shown");
            return;
        }
        QElapsedTimer sinceTick;
        QElapsedTimer sinceSet;
        double longest = 0;
        QTimer ticks;
        ticks.setInterval(0);
        QObject::connect(&ticks, &QTimer::timeout, [&] {
            longest = std::max(longest, static_cast<double>(sinceTick.nsecsElapsed()) / 1e6);
            sinceTick.restart();
        });
        sinceTick.start();
        sinceSet.start();
        ticks.start();
        label.SetCaption(caption);
        while (!label.LaidOut()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        QCoreApplication::processEvents();
        shown += static_cast<double>(sinceSet.nsecsElapsed()) / 1e6;
        longestWait = std::max(longestWait, longest);
    }
    state.counters["longest_wait_ms"] = longestWait;
    state.counters["shown_ms"] = shown / static_cast<double>(state.iterations());
}

void sizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv)
{
    return bench::RunWidgetBenchmarks<controls::TApplication>(argc, argv, [] {
        for (const bool oneWord : {true, false}) {
            const std::string kind = oneWord ? "one_word" : "many_words";
            sizes(benchmark::RegisterBenchmark(("BM_FindLines/" + kind).c_str(), BM_FindLines,
                                               oneWord));
            sizes(benchmark::RegisterBenchmark(("BM_DrawShownLines/" + kind).c_str(),
                                               BM_DrawShownLines, oneWord));
            sizes(benchmark::RegisterBenchmark(("BM_ShownInALabel/" + kind).c_str(),
                                               BM_ShownInALabel, oneWord)
                      ->Iterations(1));
        }
    });
}
