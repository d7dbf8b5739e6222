// SPDX-License-Identifier: MIT
#pragma once

#include "CardMaker.h"
#include "reading/formats/RecordSource.h"
#include "tools/vuvmake/CommandLine.h"

#include <optional>
#include <string>

namespace reading {

struct ImportedList {
    MadeCards made;                         // made.read says how it was read
    std::optional<std::u16string> listName; // what the file calls itself, if it does
    bool packageChoicesUnused = false;      // --sheet or --deck given for a plain list
    ListForm form = ListForm::Text;
    std::optional<std::string> sheet; // a workbook's sheet that was read, by name (UTF-8)
};

// A word list's bytes as vuvmake reads them: a spreadsheet, a vocabulary or an Anki package by
// its own reader, anything else as text, and everything after that by the same rules. Throws
// PeerFileError for such a file that cannot be read.
ImportedList ReadWordList(std::string bytes, const vuvmake::Options& options);

// The same for options.input, for a program that shows the cards and the findings before
// anything is written. options.output and options.force are not used. Throws
// findings::InputError and PeerFileError.
ImportedList ImportWordList(const vuvmake::Options& options);

} // namespace reading
