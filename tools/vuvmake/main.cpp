// SPDX-License-Identifier: MIT
// vuvmake: makes Kalvoro card files from the word lists people already have (CSV, tab-separated
// exports of other flash-card programs).

#include "Command.h"

#include <iostream>

int main(int argc, char** argv)
{
    const int status = vuvmake::RunVuvmake({argv + 1, argv + argc}, std::cout, std::cerr);
    // The help went nowhere if standard output could not take it.
    std::cout.flush();
    return std::cout ? status : 2;
}
