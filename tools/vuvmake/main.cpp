// SPDX-License-Identifier: MIT
// vuvmake: makes Kalvoro card files from the word lists people already have (CSV, tab-separated
// exports of other flash-card programs).

#include "Command.h"
#include "Interruption.h"

#include <csignal>
#include <iostream>

int main(int argc, char** argv)
{
    const int status = vuvmake::RunVuvmake({argv + 1, argv + argc}, std::cout, std::cerr);
    // Stopped by a signal, once what was begun is undone: end by it, as the shell expects.
    if (const int signal = vuvmake::NotedSignal()) {
        std::cerr.flush();
        std::signal(signal, SIG_DFL);
        std::raise(signal);
    }
    // The help went nowhere if standard output could not take it.
    std::cout.flush();
    return std::cout ? status : 2;
}
