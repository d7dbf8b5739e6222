// SPDX-License-Identifier: MIT
#include "TFileListBox.h"

#include "DirectoryReader.h"
#include "FileSystemPaths.h"
#include "TApplication.h"

#include <algorithm>

namespace platform {
namespace {

constexpr int kItemHeight = 13;

bool matchesMask(const QString& name)
{
    // The suffix is compared ignoring letter case, so "Words.VUV" is listed while "words.vuv.bak"
    // is not.
    return name.endsWith(QLatin1String(".vuv"), Qt::CaseInsensitive);
}

} // namespace

TFileListBox::TFileListBox(QWidget* parent, const QString& startFolder)
    : TListBox(parent, kItemHeight)
{
    // Clicks go through runClick, so an exception from OnClick is shown by RunHandler instead of
    // leaving the slot.
    connect(this, &QAbstractItemView::clicked, this, [this] { runClick(); });
    const QString folder = AbsoluteFolder(startFolder);
    // An unreadable start folder simply lists nothing.
    fill(folder, ReadStartFolder(folder).files);
}

void TFileListBox::ApplyFilePath(const QString& folder)
{
    // The folder is read before fill touches anything, so when ReadDirectory throws, the old
    // folder and entries stay.
    const DirectoryEntries entries = ReadDirectory(NativePath(folder));
    fill(folder, entries.files);
}

QString TFileListBox::FileName() const
{
    const int row = selectedRow();
    // Entries hold bare names, so the full path is rebuilt from the folder the list was last
    // filled from.
    return row < 0 ? QString() : JoinPath(directory_, item(row)->text());
}

void TFileListBox::runClick()
{
    RunHandler(OnClick);
}

void TFileListBox::fill(const QString& folder, const std::vector<std::string>& files)
{
    directory_ = folder;
    QStringList names;
    for (const std::string& file : files) {
        const QString name = DisplayPath(file);
        if (matchesMask(name)) {
            names.append(name);
        }
    }
    // NameLess puts "A.vuv" before "a.vuv" before "b.vuv": case is ignored first, then the exact
    // text breaks the tie.
    std::sort(names.begin(), names.end(), NameLess);
    clear();
    addItems(names);
}

} // namespace platform
