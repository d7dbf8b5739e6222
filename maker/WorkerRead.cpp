// SPDX-License-Identifier: MIT
#include "WorkerRead.h"

#include "ReadProgress.h"

#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <memory>
#include <new>

namespace maker {
namespace {

constexpr int kProgressEveryMs = 50;

ReadOutcome readGuarded(const std::function<LoadedList(reading::ReadControl&)>& read,
                        reading::ReadControl& control)
{
    ReadOutcome outcome;
    try {
        outcome.list = read(control);
    } catch (const reading::ReadCancelled&) {
        outcome.cancelled = true;
    } catch (const LoadError& error) {
        outcome.failure = QString::fromUtf8(error.what());
    } catch (const std::bad_alloc&) {
        outcome.failure = QStringLiteral("недостаточно памяти, чтобы его прочитать");
    } catch (...) {
        // Another library's text need not be Russian, nor say anything to a person.
        outcome.failure = QStringLiteral("при чтении случилась непредвиденная ошибка");
    }
    // A read stopped from outside may end in any of its libraries' errors, or just make it to
    // the end: the person asked for the earlier table, and gets it.
    if (control.Cancelled()) {
        outcome = {};
        outcome.cancelled = true;
    }
    return outcome;
}

} // namespace

ReadOutcome ReadOnWorker(const std::function<LoadedList(reading::ReadControl&)>& read,
                         reading::ReadControl& control, ReadProgress& progress)
{
    ReadOutcome outcome;
    QEventLoop loop;
    const std::unique_ptr<QThread> worker(
        QThread::create([&] { outcome = readGuarded(read, control); }));
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    const QMetaObject::Connection cancel = QObject::connect(
        &progress, &ReadProgress::cancelRequested, [&control] { control.Cancel(); });
    QTimer tick;
    tick.setInterval(kProgressEveryMs);
    QObject::connect(&tick, &QTimer::timeout, [&] { progress.Show(control.Progress()); });
    tick.start();
    worker->start();
    loop.exec();
    worker->wait();
    QObject::disconnect(cancel);
    return outcome;
}

} // namespace maker
