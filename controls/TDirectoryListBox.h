// SPDX-License-Identifier: MIT
#pragma once

#include "TListBox.h"

#include <functional>
#include <string>
#include <vector>

namespace controls {

// The path from the root down to the current folder, one entry a level, then the current
// folder's subfolders. Opening an entry (double-click, Enter) makes it current and raises
// OnChange; opening the current folder again does nothing.
class TDirectoryListBox : public TListBox {
    Q_OBJECT

public:
    TDirectoryListBox(QWidget* parent, const StartFolder& start);

    // The current folder as shown, and as the file system's bytes.
    QString Directory() const;
    const std::string& NativeDirectory() const { return directory_; }
    // The files of the current folder, from the same reading as its subfolders.
    const std::vector<std::string>& NativeFiles() const { return files_; }
    // Throws FileError when the folder cannot be read, leaving the list as it was.
    void OpenEntry(int row);

    std::function<void()> OnChange;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fill(const std::string& folder, const std::vector<std::string>& subfolders);

    std::string directory_;
    std::vector<std::string> entryPaths_;
    std::vector<std::string> files_;
};

} // namespace controls
