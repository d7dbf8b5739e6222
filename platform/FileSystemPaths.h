// SPDX-License-Identifier: MIT
#pragma once

#include <QFile>
#include <QString>

#include <string>

namespace platform {

inline std::string NativePath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

inline QString DisplayPath(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// A folder and a name in it, with no second '/' after the root.
inline QString JoinPath(const QString& folder, const QString& name)
{
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

// The order of both file-system lists: letter case ignored, then exact.
inline bool NameLess(const QString& a, const QString& b)
{
    const int folded = a.compare(b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : a < b;
}

} // namespace platform
