// SPDX-License-Identifier: MIT
#pragma once

#include "CardRow.h"
#include "reading/Import.h"
#include "reading/ReadingOptions.h"

#include <QString>

#include <functional>
#include <stdexcept>
#include <string>

namespace maker {

// An input that cannot be read at all; what() says why, in Russian.
class LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How vuvmake read a word list, so that the settings can show what it chose by itself.
struct ListReading {
    reading::ListForm form = reading::ListForm::Text;
    reading::ReadChoices choices;
    QString sheet; // a workbook's sheet that was read
};

struct LoadedList {
    ListContents contents;
    QString listName; // as the open button will show it
    bool cardFile = false;
    ListReading reading; // a word list's
};

// A file name ending in .vuv (any case): read as the trainer reads it, not as a word list.
bool IsCardFile(const QString& path);

// A card file through the trainer's reader, so that the cards are those it would train, or
// a word list as vuvmake reads it with options (its input is path). Throws LoadError, and
// reading::ReadCancelled once control is cancelled.
LoadedList LoadList(const QString& path, const reading::ReadingOptions& options,
                    reading::ReadControl* control = nullptr);

// How the window reads a list on its worker thread: LoadList, or a test's stand-in.
using ListReader = std::function<LoadedList(const QString& path, const reading::ReadingOptions&,
                                            reading::ReadControl& control)>;

// A word list's bytes that come from no file (a paste's text) read as a file's are: the rows
// with their findings. Throws LoadError.
ListContents ReadListBytes(std::string bytes, const reading::ReadingOptions& options);

} // namespace maker
