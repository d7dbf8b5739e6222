// SPDX-License-Identifier: MIT
// vuvmake: makes Kalvoro card files from the word lists people already have (CSV, tab-separated
// exports of other flash-card programs).

#include "Command.h"
#include "findings/TerminalText.h"
#include "writing/Interruption.h"

#include <csignal>
#include <exception>
#include <iostream>
#include <malloc.h>
#include <new>

namespace {

// No exception ends the program unexplained; files half written are gone by the time it
// arrives here.
int run(int argc, char** argv)
{
    try {
        return vuvmake::RunVuvmake({argv + 1, argv + argc}, std::cout, std::cerr);
    } catch (const std::bad_alloc&) {
        std::cerr << "vuvmake: ошибка: недостаточно памяти; ничего не записано\n";
    } catch (const std::exception& error) {
        std::cerr << "vuvmake: ошибка: " << findings::EscapeForTerminal(error.what())
                  << "; ничего не записано\n";
    }
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
#ifdef M_MMAP_THRESHOLD
    // Every large buffer (the cards' text as it grows, a workbook's strings) goes back to the
    // system when it is freed. glibc would raise this threshold to the size of the first such
    // buffer freed, and keep every smaller one freed after it: megabytes of a long list's peak.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    const int status = run(argc, argv);
    // Stopped by a signal, once what was begun is undone: end by it, as the shell expects.
    if (const int signal = writing::NotedSignal()) {
        std::cerr.flush();
        std::signal(signal, SIG_DFL);
        std::raise(signal);
    }
    // The help went nowhere if standard output could not take it.
    std::cout.flush();
    return std::cout ? status : 2;
}
