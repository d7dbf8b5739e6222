// SPDX-License-Identifier: MIT
#pragma once

#include "services/DirectoryReader.h"

#include <QElapsedTimer>
#include <QListWidget>

#include <string>

namespace controls {

// The folder the chooser starts in, read once for both of its lists.
struct StartFolder {
    std::string path;                   // absolute and clean, as the file system's bytes
    services::DirectoryEntries entries; // none when it cannot be read: the window still opens
};
StartFolder ReadStartFolder(const QString& folder);
// A folder given as text, absolute and clean, as the file system's bytes.
std::string NativeFolderPath(const QString& folder);
// The same for a folder given as the file system's bytes, absolute and clean (as getcwd gives
// it): a name that is not UTF-8 is read as it is.
StartFolder ReadStartFolder(const std::string& nativeFolder);

// What the two file-system lists share: fixed item height, optional indentation by level
// (item data Qt::UserRole), both scaled with the form, and selection by typing: keys less than
// 500 ms apart build a prefix, letter case ignored; Backspace takes back the last key. Once an
// entry is selected one always is, and it is the current one. Keyboard focus shows as a ring
// inside the frame, and the current entry of the focused list as a ring of its own around its
// letters, which stay whole.
class TListBox : public QListWidget {
    Q_OBJECT

public:
    TListBox(QWidget* parent, int itemHeight);

    static constexpr int kTypingIntervalMs = 500;
    // How far apart keys may be and still build one prefix; a test on a loaded machine widens
    // it, so that its keys count as typed together however slowly they arrive.
    void SetTypingInterval(int milliseconds) { typingIntervalMs_ = milliseconds; }
    static constexpr int kIndentPerLevel = 10;

protected:
    // Called after typing or Backspace selected an entry, even one already selected.
    virtual void typedSelection() {}
    // Called after a navigation key moved the selection to another entry.
    virtual void keyboardMovedSelection() {}

    int selectedRow() const;

    void keyPressEvent(QKeyEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool selectByPrefix(const QString& prefix);

    QString typed_;
    QElapsedTimer sinceLastKey_;
    int typingIntervalMs_ = kTypingIntervalMs;
};

} // namespace controls
