// SPDX-License-Identifier: MIT
#include "Import.h"

#include "common/InputFile.h"

namespace vuvmake {

// Reads the input, limited by options.maxSize, and hands its bytes to MakeCards with options.make.
MadeCards ImportWordList(const Options& options)
{
    return MakeCards(tools::ReadInput(options.input, {options.maxSize, false}), options.make);
}

} // namespace vuvmake
