// SPDX-License-Identifier: MIT
#pragma once

#include "TListBox.h"

#include <functional>

namespace platform {

// The files of one folder whose names end in ".vuv" in any letter case, names only. A click
// on an entry, a keyboard move of the selection, and typing raise OnClick.
class TFileListBox : public TListBox {
    Q_OBJECT

public:
    TFileListBox(QWidget* parent, const QString& startFolder);

    // Switches the list to a folder. Throws FileError when it cannot be read, changing nothing.
    void ApplyFilePath(const QString& folder);
    // The folder joined with the selected name, or empty text when nothing is selected.
    QString FileName() const;
    const QString& Directory() const { return directory_; }

    std::function<void()> OnClick;

protected:
    void typedSelection() override { runClick(); }
    void keyboardMovedSelection() override { runClick(); }

private:
    void runClick();
    void fill(const QString& folder, const std::vector<std::string>& files);

    QString directory_;
};

} // namespace platform
