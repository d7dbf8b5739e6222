// SPDX-License-Identifier: MIT
#pragma once

#include "CardMaker.h"
#include "CommandLine.h"

#include <string>

namespace vuvmake {

// What vuvmake would make of options.input with these options, for a program that shows the
// cards and the findings before anything is written: the same reading, cleaning and checks as
// the command. options.output and options.force are not used. Throws tools::InputError.
MadeCards ImportWordList(const Options& options);

} // namespace vuvmake
