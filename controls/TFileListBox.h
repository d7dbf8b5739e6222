// SPDX-License-Identifier: MIT
#pragma once

#include "TListBox.h"

#include <functional>
#include <string>
#include <vector>

namespace controls {

// The files of one folder whose names end in ".vuv" in any letter case, names only. A click
// on an entry, a keyboard move of the selection, and typing raise OnClick.
class TFileListBox : public TListBox {
    Q_OBJECT

public:
    TFileListBox(QWidget* parent, const StartFolder& start);

    // Switches the list to a folder, given as the file system's bytes. Throws FileError when
    // it cannot be read, changing nothing.
    void ApplyFilePath(const std::string& folder);
    // The same with the folder's files already read (by the folder list).
    void ShowFiles(const std::string& folder, const std::vector<std::string>& files);
    // The folder joined with the selected name, or empty text when nothing is selected: as
    // shown, and as the bytes that open it.
    QString FileName() const;
    std::string NativeFileName() const;
    QString Directory() const;

    std::function<void()> OnClick;

protected:
    void typedSelection() override { runClick(); }
    void keyboardMovedSelection() override { runClick(); }

private:
    void runClick();
    void fill(const std::string& folder, const std::vector<std::string>& files);

    std::string directory_;
    std::vector<std::string> names_; // each entry's name as the file system's bytes
};

} // namespace controls
