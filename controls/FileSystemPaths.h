// SPDX-License-Identifier: MIT
#pragma once

#include "services/TextDecoding.h"

#include <QFile>
#include <QString>

#include <string>

namespace controls {

inline std::string NativePath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// Paths stay the file system's bytes from reading a folder to opening a file; this is only
// how they are shown.
inline QString DisplayPath(const std::string& path)
{
    return QString::fromStdU16String(services::DisplayFileName(path));
}

// A folder and a name in it, with no second '/' after the root.
inline std::string JoinPath(const std::string& folder, const std::string& name)
{
    return !folder.empty() && folder.back() == '/' ? folder + name : folder + '/' + name;
}

// The order of both file-system lists: letter case ignored, then exact.
inline bool NameLess(const QString& a, const QString& b)
{
    const int folded = a.compare(b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : a < b;
}

} // namespace controls
