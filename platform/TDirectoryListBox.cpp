// SPDX-License-Identifier: MIT
#include "TDirectoryListBox.h"

#include "DirectoryReader.h"
#include "FileSystemPaths.h"
#include "TApplication.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

#include <algorithm>

namespace platform {
namespace {

constexpr int kItemHeight = 16;

// Drawn here rather than taken from the style: the style looks them up in the desktop's icon
// theme, which costs more start-up time than the rest of the window together.
QIcon folderGlyph(bool open)
{
    QPixmap glyph(16, 16);
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    painter.setPen(QColor(128, 96, 0));
    painter.setBrush(QColor(240, 200, 80));
    painter.drawRect(1, 3, 6, 2); // the tab
    if (open) {
        painter.drawRect(1, 4, 13, 9);
        painter.setBrush(QColor(255, 228, 130));
        painter.drawPolygon(QPolygon({{3, 7}, {15, 7}, {13, 13}, {1, 13}}));
    } else {
        painter.drawRect(1, 4, 13, 9);
    }
    return QIcon(glyph);
}

} // namespace

TDirectoryListBox::TDirectoryListBox(QWidget* parent, const QString& startFolder)
    : TListBox(parent, kItemHeight)
{
    const QString folder = AbsoluteFolder(startFolder);
    // An unreadable start folder still shows its path, so the user can climb out of it.
    fill(folder, ReadStartFolder(folder).folders);
}

void TDirectoryListBox::OpenEntry(int row)
{
    if (row < 0 || row >= static_cast<int>(entryPaths_.size())) {
        return;
    }
    const QString target = entryPaths_[static_cast<std::size_t>(row)];
    if (target == directory_) {
        return;
    }
    const DirectoryEntries entries = ReadDirectory(NativePath(target));
    fill(target, entries.folders);
    RunHandler(OnChange);
}

void TDirectoryListBox::fill(const QString& folder, const std::vector<std::string>& subfolders)
{
    directory_ = folder;
    entryPaths_.clear();
    clear();

    static const QIcon openGlyph = folderGlyph(true);
    static const QIcon closedGlyph = folderGlyph(false);
    const auto add = [&](const QString& name, const QString& path, int level, const QIcon& glyph) {
        auto* entry = new QListWidgetItem(glyph, name, this);
        entry->setData(Qt::UserRole, level);
        entryPaths_.push_back(path);
    };

    add(QStringLiteral("/"), QStringLiteral("/"), 0, openGlyph);
    const QStringList parts = folder.split(u'/', Qt::SkipEmptyParts);
    QString path;
    for (int level = 0; level < parts.size(); ++level) {
        path += u'/' + parts[level];
        add(parts[level], path, level + 1, openGlyph);
    }
    const int currentRow = count() - 1;

    QStringList names;
    for (const std::string& name : subfolders) {
        names.append(DisplayPath(name));
    }
    std::sort(names.begin(), names.end(), NameLess);
    for (const QString& name : names) {
        add(name, JoinPath(folder, name), static_cast<int>(parts.size()) + 1, closedGlyph);
    }
    setCurrentRow(currentRow);
}

void TDirectoryListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (QListWidgetItem* entry = itemAt(event->position().toPoint())) {
        const int target = row(entry);
        RunHandler([&] { OpenEntry(target); });
        return;
    }
    TListBox::mouseDoubleClickEvent(event);
}

void TDirectoryListBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Only the entry drawn as selected; with none, Enter opens nothing.
        RunHandler([&] { OpenEntry(selectedRow()); });
        return;
    }
    TListBox::keyPressEvent(event);
}

} // namespace platform
