// SPDX-License-Identifier: MIT
#include "TFileListBox.h"

#include "BusyCursor.h"
#include "FileSystemPaths.h"
#include "TApplication.h"
#include "VisibleNames.h"
#include "services/DirectoryReader.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace controls {
namespace {

constexpr int kItemHeight = 13;

// Compares the last four bytes with ".vuv", lowering only the name's byte, so "A.VUV" matches, as
// does ".vuv" alone. The unsigned char cast keeps tolower defined for bytes above 127.
bool matchesMask(const std::string& name)
{
    constexpr std::string_view kMask = ".vuv";
    return name.size() >= kMask.size() &&
           std::equal(kMask.begin(), kMask.end(), name.end() - kMask.size(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

} // namespace

// The start folder's files were already read, so filling needs no second reading of the folder.
TFileListBox::TFileListBox(QWidget* parent, const StartFolder& start)
    : TListBox(parent, kItemHeight)
{
    connect(this, &QAbstractItemView::clicked, this, [this] { runClick(); });
    // An unreadable start folder simply lists nothing.
    fill(start.path, start.entries.files);
}

void TFileListBox::ApplyFilePath(const std::string& folder)
{
    // The folder is read before anything changes, so a read that throws leaves the list and
    // directory_ untouched.
    const services::DirectoryEntries entries = ReadDirectoryShowingBusy(folder);
    fill(folder, entries.files);
}

void TFileListBox::ShowFiles(const std::string& folder, const std::vector<std::string>& files)
{
    fill(folder, files);
}

QString TFileListBox::FileName() const
{
    const int row = selectedRow();
    // Built from NativeFileName, so the text shown is the whole joined path, for example
    // "/home/a.vuv", not just the name.
    return row < 0 ? QString() : WithFormatCharactersShown(DisplayPath(NativeFileName()));
}

std::string TFileListBox::NativeFileName() const
{
    const int row = selectedRow();
    // names_ is filled in the same order as the rows, so a row number indexes it directly.
    return row < 0 ? std::string() : JoinPath(directory_, names_[static_cast<std::size_t>(row)]);
}

QString TFileListBox::Directory() const
{
    return DisplayPath(directory_);
}

void TFileListBox::runClick()
{
    // RunHandler does nothing when OnClick is empty and sends any exception it throws to the error
    // box.
    RunHandler(OnClick);
}

void TFileListBox::fill(const std::string& folder, const std::vector<std::string>& files)
{
    // directory_ changes even when no file matches, so the folder part of a later selection
    // follows the last fill.
    directory_ = folder;
    // Sorted by the names as shown, each kept with its bytes.
    std::vector<std::pair<QString, std::string>> names;
    for (const std::string& file : files) {
        if (matchesMask(file)) {
            names.emplace_back(WithFormatCharactersShown(DisplayPath(file)), file);
        }
    }
    // Sorted by the shown name, letter case ignored first, then exact. The rows and names_ are
    // rebuilt together afterwards, so they stay in step.
    std::sort(names.begin(), names.end(),
              [](const auto& a, const auto& b) { return NameLess(a.first, b.first); });
    clear();
    names_.clear();
    for (const auto& [shown, name] : names) {
        addItem(shown);
        names_.push_back(name);
    }
}

} // namespace controls
