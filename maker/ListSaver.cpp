// SPDX-License-Identifier: MIT
#include "ListSaver.h"

#include "reading/CardList.h"
#include "reading/WindowText.h"
#include "writing/Export.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace maker {
namespace {

std::u16string_view view(const QString& text)
{
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

QString fromNative(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

QString quoted(const std::string& path)
{
    return QStringLiteral("«") + fromNative(path) + QStringLiteral("»");
}

} // namespace

QString DefaultSavePath(const QString& inputPath, const QString& listName)
{
    if (inputPath.isEmpty()) {
        return {};
    }
    // A name that would lead out of the folder, or to no file, is no file name.
    const QString name = listName.trimmed();
    if (name.isEmpty() || name.contains(u'/') || name == u"." || name == u"..") {
        return {};
    }
    return QFileInfo(inputPath).absoluteDir().filePath(name + QStringLiteral(".vuv"));
}

QString ListNameProblem(const QString& listName)
{
    const auto problem = reading::ListNameProblem(view(listName));
    return problem ? QString::fromStdString(*problem) : QString();
}

ListSaver::ListSaver(const std::vector<CardRow>& rows, const QString& output,
                     const QString& listName)
    : rows_(rows), output_(QFile::encodeName(output).toStdString()), listName_(listName),
      plan_(writing::PlanOutputs(output_, rows.size(), view(listName)))
{}

QStringList ListSaver::Existing() const
{
    QStringList existing;
    for (const std::string& path : writing::ExistingFiles(plan_)) {
        existing << fromNative(path);
    }
    return existing;
}

writing::WriteOutcome ListSaver::Write() const
{
    reading::CardList cards;
    for (const CardRow& row : rows_) {
        cards.Add(row.first.toStdString(), row.second.toStdString());
    }
    writing::OutputRequest request;
    request.output = output_;
    request.listName = writing::StoredListName(view(listName_));
    // No input given: a card file opened here may be saved over itself.
    request.force = true;
    request.lockWait = std::chrono::seconds(5);
    return writing::WriteOutputs(cards, plan_, request);
}

QString ListSaver::Summary(const writing::WriteOutcome& outcome) const
{
    QString text = QStringLiteral("Записано карточек: ") + QString::number(rows_.size());
    if (plan_.size() == 1) {
        text += QStringLiteral(" в ") + quoted(plan_.front().path);
    } else {
        text += QStringLiteral(", файлов: ") + QString::number(plan_.size()) +
                QStringLiteral(" (") + quoted(plan_.front().path) + QStringLiteral(" … ") +
                quoted(plan_.back().path) + QStringLiteral(")");
    }
    if (!outcome.removed.empty()) {
        text += QStringLiteral("; убраны прежние части, которые новому списку не нужны: ") +
                QString::number(outcome.removed.size());
    }
    return text;
}

} // namespace maker
