// SPDX-License-Identifier: MIT
#pragma once

#include "reading/CardMaker.h"
#include "reading/ReadingOptions.h"
#include "reading/formats/ReadControl.h"
#include "reading/formats/RecordSource.h"

#include <optional>
#include <string>

namespace reading {

// A word list read: the cards and the findings, and the choices that were made for it.
struct ImportedList {
    MadeCards made;                         // made.read says how it was read
    std::optional<std::u16string> listName; // what the file calls itself, if it does
    bool packageChoicesUnused = false;      // a sheet or a deck asked of a plain list
    ListForm form = ListForm::Text;
    std::optional<std::string> sheet; // a workbook's sheet that was read, by name (UTF-8)
};

// A word list's bytes: a spreadsheet, a vocabulary or an Anki package by its own reader,
// anything else as text, and everything after that by the same rules. Throws PeerFileError for
// such a file that cannot be read. With a control, the read reports its progress there and, once
// it is cancelled, throws ReadCancelled.
ImportedList ReadWordList(std::string bytes, const ReadingOptions& options,
                          ReadControl* control = nullptr);

// The same for the file at path (a native path; "-" is standard input), read up to
// options.maxSize. Throws findings::InputError and PeerFileError.
ImportedList ImportWordList(const std::string& path, const ReadingOptions& options,
                            ReadControl* control = nullptr);

} // namespace reading
