// SPDX-License-Identifier: MIT
#include "ListLoader.h"

#include "CardTableModel.h"
#include "WindowRemedy.h"
#include "deck/CardFileReader.h"
#include "findings/Finding.h"
#include "findings/InputFile.h"
#include "reading/Import.h"
#include "reading/formats/PeerFileError.h"
#include "services/FileError.h"
#include "services/TextFile.h"
#include "writing/OutputPlan.h"

#include <QFile>

#include <algorithm>

namespace maker {
namespace {

LoadedList loadCardFile(const QString& path)
{
    deck::ReadDeck read;
    try {
        read = deck::ReadCardFileBytes(services::ReadFileBytes(path.toStdU16String()));
    } catch (const services::FileError& error) {
        throw LoadError(error.what());
    }
    LoadedList list;
    list.cardFile = true;
    for (const auto& [first, second] : read.cards) {
        CardRow row;
        row.first = QString::fromStdU16String(first);
        row.second = QString::fromStdU16String(second);
        list.contents.rows.push_back(std::move(row));
    }
    if (!read.noCardsReason.empty()) {
        list.contents.looseNotes.push_back({QString::fromStdU16String(read.noCardsReason), false});
    }
    // The caption is the name between angle brackets.
    QString caption = QString::fromStdU16String(read.caption.value_or(std::u16string()));
    if (caption.startsWith(u'<') && caption.endsWith(u'>') && caption.size() >= 2) {
        caption = caption.mid(1, caption.size() - 2);
    }
    list.listName = CardTableModel::Shown(caption);
    return list;
}

// As vuvmake prints it after the file's name: at a line and column, or at a sheet's cell, an
// entry or a note where the file has no lines.
QString findingText(const findings::Finding& finding)
{
    const QString where = finding.place
                              ? QString::fromStdString(*finding.place)
                              : QStringLiteral("%1:%2").arg(finding.line).arg(finding.column);
    const QString kind = QString::fromUtf8(findings::SeverityWord(finding.severity));
    const QString message = WindowText(finding.message, finding.remedy);
    return where.isEmpty() ? kind + QStringLiteral(": ") + message
                           : where + QStringLiteral(": ") + kind + QStringLiteral(": ") + message;
}

LoadedList loadWordList(const QString& path, const reading::ReadingOptions& options)
{
    const std::string input = QFile::encodeName(path).toStdString();
    reading::ImportedList imported;
    try {
        imported = reading::ImportWordList(input, options);
    } catch (const findings::InputError& error) {
        throw LoadError(WindowText(error).toStdString());
    } catch (const reading::PeerFileError& error) {
        throw LoadError(WindowText(error).toStdString());
    }
    const reading::MadeCards& made = imported.made;
    LoadedList list;
    std::vector<CardRow>& rows = list.contents.rows;
    rows.resize(made.cards.size());
    for (std::size_t card = 0; card < made.cards.size(); ++card) {
        const std::string_view first = made.cards.First(card);
        const std::string_view second = made.cards.Second(card);
        rows[card].first = QString::fromUtf8(first.data(), static_cast<qsizetype>(first.size()));
        rows[card].second = QString::fromUtf8(second.data(), static_cast<qsizetype>(second.size()));
    }
    // A finding belongs to the card whose record it stands in: the last one starting at or
    // before its line. A record that made no card leaves its finding on the card before it.
    for (const findings::Finding& finding : made.findings) {
        ListNote note{findingText(finding), finding.severity == findings::Severity::Error};
        if (rows.empty()) {
            list.contents.looseNotes.push_back(std::move(note));
            continue;
        }
        const auto after =
            std::upper_bound(made.cardLines.begin(), made.cardLines.end(), finding.line);
        const auto row = after == made.cardLines.begin() ? 0 : after - made.cardLines.begin() - 1;
        rows[static_cast<std::size_t>(row)].notes.push_back(std::move(note));
    }
    list.listName =
        QString::fromStdU16String(imported.listName.value_or(writing::DefaultListName(input)));
    list.reading.form = imported.form;
    list.reading.choices = made.read;
    if (imported.sheet) {
        list.reading.sheet = QString::fromStdString(*imported.sheet);
    }
    return list;
}

} // namespace

bool IsCardFile(const QString& path)
{
    return path.endsWith(QStringLiteral(".vuv"), Qt::CaseInsensitive);
}

LoadedList LoadList(const QString& path, const reading::ReadingOptions& options)
{
    return IsCardFile(path) ? loadCardFile(path) : loadWordList(path, options);
}

} // namespace maker
