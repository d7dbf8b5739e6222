// SPDX-License-Identifier: MIT
#include "TDirectoryListBox.h"

#include "BusyCursor.h"
#include "FileSystemPaths.h"
#include "TApplication.h"
#include "VisibleNames.h"
#include "services/DirectoryReader.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <utility>

namespace controls {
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

TDirectoryListBox::TDirectoryListBox(QWidget* parent, const StartFolder& start)
    : TListBox(parent, kItemHeight)
{
    // An unreadable start folder still shows its path, so the user can climb out of it.
    fill(start.path, start.entries.folders);
    files_ = start.entries.files;
}

QString TDirectoryListBox::Directory() const
{
    return DisplayPath(directory_);
}

void TDirectoryListBox::OpenEntry(int row)
{
    if (row < 0 || row >= static_cast<int>(entryPaths_.size())) {
        return;
    }
    const std::string target = entryPaths_[static_cast<std::size_t>(row)];
    if (target == directory_) {
        return;
    }
    services::DirectoryEntries entries = ReadDirectoryShowingBusy(target);
    fill(target, entries.folders);
    files_ = std::move(entries.files);
    RunHandler(OnChange);
}

void TDirectoryListBox::fill(const std::string& folder, const std::vector<std::string>& subfolders)
{
    directory_ = folder;
    entryPaths_.clear();
    clear();

    static const QIcon openGlyph = folderGlyph(true);
    static const QIcon closedGlyph = folderGlyph(false);
    const auto add = [&](const QString& name, const std::string& path, int level,
                         const QIcon& glyph) {
        auto* entry = new QListWidgetItem(glyph, name, this);
        entry->setData(Qt::UserRole, level);
        entryPaths_.push_back(path);
    };

    add(QStringLiteral("/"), "/", 0, openGlyph);
    std::string path;
    int levels = 0;
    for (std::size_t start = 0; start < folder.size();) {
        std::size_t end = folder.find('/', start);
        end = end == std::string::npos ? folder.size() : end;
        if (end > start) {
            const std::string part = folder.substr(start, end - start);
            path += '/' + part;
            add(WithFormatCharactersShown(DisplayPath(part)), path, ++levels, openGlyph);
        }
        start = end + 1;
    }
    const int currentRow = count() - 1;

    // Sorted by the names as shown, each kept with its bytes.
    std::vector<std::pair<QString, std::string>> names;
    for (const std::string& name : subfolders) {
        names.emplace_back(WithFormatCharactersShown(DisplayPath(name)), name);
    }
    std::sort(names.begin(), names.end(),
              [](const auto& a, const auto& b) { return NameLess(a.first, b.first); });
    for (const auto& [shown, name] : names) {
        add(shown, JoinPath(folder, name), levels + 1, closedGlyph);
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

} // namespace controls
