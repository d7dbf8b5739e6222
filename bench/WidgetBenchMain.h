// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <benchmark/benchmark.h>

namespace bench {

// Runs the benchmarks with an application of the given type, offscreen unless a platform was
// chosen: the figures are the widgets' work, not a display server's. registerMore adds the
// benchmarks that need the application to exist first.
template <typename Application, typename Register>
int RunWidgetBenchmarks(int argc, char** argv, Register registerMore)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    Application application(argc, argv);
    registerMore();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

template <typename Application> int RunWidgetBenchmarks(int argc, char** argv)
{
    return RunWidgetBenchmarks<Application>(argc, argv, [] {});
}

} // namespace bench
