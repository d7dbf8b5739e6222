// SPDX-License-Identifier: MIT
#include "ListSaver.h"

#include "controls/Accelerators.h"
#include "reading/CardList.h"
#include "reading/WindowText.h"
#include "writing/Export.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace maker {
namespace {

std::u16string_view view(const QString& text)
{
    // The view points into the string's own UTF-16 buffer without copying. It holds only while
    // that QString lives unchanged.
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

QString fromNative(const std::string& path)
{
    // This reverses QFile::encodeName, which gives the native path kept in output_.
    return QFile::decodeName(QByteArray::fromStdString(path));
}

QString quoted(const std::string& path)
{
    return QStringLiteral("«") + fromNative(path) + QStringLiteral("»");
}

bool blank(const CardRow& row)
{
    // A row with just one side filled is still a card, so it is counted and written.
    return row.first.isEmpty() && row.second.isEmpty();
}

// A part as the question names it: its file, and its list as the trainer's button shows it.
QString partLine(const writing::PlannedFile& file)
{
    // Only the file's name is shown, not its folder. The count is the part's span: begin 0, end
    // 250 gives 250 cards.
    return QStringLiteral("«%1» — список «%2», карточек: %3")
        .arg(QFileInfo(fromNative(file.path)).fileName(),
             controls::PlainCaption(QString::fromStdString(file.listName)))
        .arg(file.end - file.begin);
}

// A set longer than this is named by its first parts and its last.
constexpr std::size_t kPartsNamed = 5;

} // namespace

QString DefaultSavePath(const QString& inputPath, const QString& listName)
{
    // An empty result sends Save to the file dialog instead. For example, input "/data/words.txt"
    // with the name " Animals " gives "/data/Animals.vuv".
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
    // An empty QString means the name is acceptable.
    const auto problem = reading::ListNameProblem(view(listName));
    return problem ? QString::fromStdString(*problem) : QString();
}

// The members are built in declaration order, so cards_ and output_ are ready before plan_ uses
// them. rows_ only refers to the caller's rows, which Write reads later, so they must outlive the
// saver.
ListSaver::ListSaver(const std::vector<CardRow>& rows, const QString& output,
                     const QString& listName)
    : rows_(rows), cards_(static_cast<std::size_t>(std::count_if(
                       rows.begin(), rows.end(), [](const CardRow& row) { return !blank(row); }))),
      output_(QFile::encodeName(output).toStdString()), listName_(listName),
      plan_(writing::PlanOutputs(output_, cards_, view(listName)))
{}

QStringList ListSaver::PlannedPaths() const
{
    QStringList paths;
    for (const writing::PlannedFile& file : plan_) {
        paths << fromNative(file.path);
    }
    return paths;
}

QString ListSaver::PartsQuestion() const
{
    QStringList lines;
    lines << QStringLiteral("Тренажёр читает из одного файла не больше %1 карточек, а в списке "
                            "их %2. Список будет записан в несколько файлов (%3) в папке «%4»:")
                 .arg(writing::CardsPerFile())
                 .arg(cards_)
                 .arg(plan_.size())
                 .arg(QDir::toNativeSeparators(QFileInfo(fromNative(output_)).absolutePath()))
          << QString();
    // Up to five parts are all listed. With more, the first three are listed, then the rest are
    // counted and the last is shown: eight parts list three, count five, then name the last.
    const std::size_t named = plan_.size() <= kPartsNamed ? plan_.size() : kPartsNamed - 2;
    for (std::size_t part = 0; part < named; ++part) {
        lines << partLine(plan_[part]);
    }
    if (named < plan_.size()) {
        lines << QStringLiteral("… и ещё файлов: %1, последний из них:").arg(plan_.size() - named);
        lines << partLine(plan_.back());
    }
    // Only parts of the same list go: a file saved whole under this name stays beside them.
    if (QFileInfo::exists(fromNative(output_))) {
        lines << QStringLiteral("Файл «%1» останется как есть.")
                     .arg(QFileInfo(fromNative(output_)).fileName());
    }
    lines << QString() << QStringLiteral("Записать список в эти файлы?");
    return lines.join(u'\n');
}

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
    // Blank rows are skipped by the same test that counted cards_, so the written count matches
    // Cards().
    reading::CardList cards;
    for (const CardRow& row : rows_) {
        if (!blank(row)) {
            cards.Add(row.first.toStdString(), row.second.toStdString());
        }
    }
    writing::OutputRequest request;
    request.output = output_;
    request.listName = writing::StoredListName(view(listName_));
    // No input given: a card file opened here may be saved over itself.
    request.force = true;
    // This bounds how long WriteOutputs may wait for a lock before it gives up.
    request.lockWait = std::chrono::seconds(5);
    return writing::WriteOutputs(cards, plan_, request);
}

QString ListSaver::Summary(const writing::WriteOutcome& outcome) const
{
    // One file is named whole. A set is named by its first and last paths only.
    QString text = QStringLiteral("Записано карточек: ") + QString::number(cards_);
    if (plan_.size() == 1) {
        text += QStringLiteral(" в ") + quoted(plan_.front().path);
    } else {
        text += QStringLiteral(", файлов: ") + QString::number(plan_.size()) +
                QStringLiteral(" (") + quoted(plan_.front().path) + QStringLiteral(" … ") +
                quoted(plan_.back().path) + QStringLiteral(")");
    }
    // Blank rows never become cards, so blanks is rows minus cards and cannot be negative.
    if (const std::size_t blanks = rows_.size() - cards_; blanks > 0) {
        text += QStringLiteral("; пустые строки не записаны: ") + QString::number(blanks);
    }
    if (const std::vector<std::string>& removed = outcome.removed; !removed.empty()) {
        QStringList names;
        for (const std::string& path : removed) {
            names << QStringLiteral("«%1»").arg(QFileInfo(fromNative(path)).fileName());
        }
        // More than three removed files are named by the first and last only: five give "«a» …
        // «e»" with the count 5.
        const QString named = names.size() > 3
                                  ? names.front() + QStringLiteral(" … ") + names.back()
                                  : names.join(QStringLiteral(", "));
        text += QStringLiteral("; убраны прежние части, которые новому списку не нужны: %1 (%2)")
                    .arg(removed.size())
                    .arg(named);
    }
    return text;
}

} // namespace maker
