// SPDX-License-Identifier: MIT
#include "ReadRows.h"

#include "CardTableModel.h"
#include "WindowRemedy.h"
#include "findings/Finding.h"

#include <algorithm>
#include <string>

namespace maker {
namespace {

// As vuvmake prints it after the file's name, the remedy in the window's words: at a line and
// column, or at a sheet's cell, an entry or a note where the file has no lines.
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

bool hasError(const CardRow& row)
{
    return std::any_of(row.notes.begin(), row.notes.end(),
                       [](const ListNote& note) { return note.error; });
}

} // namespace

ListContents RowsOfList(const reading::MadeCards& made, bool stored)
{
    ListContents contents;
    std::vector<CardRow>& rows = contents.rows;
    // With room for rows added later: the first row added to a long list would otherwise move
    // every row to a larger buffer.
    const std::size_t count = made.cards.size() + made.failedRecords.size();
    rows.reserve(count + count / 16 + 16);
    // Where each row's record starts, as its line in a text or its place in another program's
    // file, for the findings; a failed record's row by its index, for its own.
    std::vector<std::size_t> starts;
    std::vector<std::size_t> failedRows;
    const bool byPlace = !made.findingPlaces.empty() &&
                         made.findingPlaces.size() == made.findings.size() &&
                         made.cardPlaces.size() == made.cards.size();
    const bool byLine = made.cardLines.size() == made.cards.size();
    const auto side = [stored](const std::u16string& text) {
        const QString shown = QString::fromStdU16String(text);
        return stored ? shown : CardTableModel::Stored(shown);
    };
    auto failed = made.failedRecords.begin();
    for (std::size_t card = 0; card <= made.cards.size(); ++card) {
        for (; failed != made.failedRecords.end() && failed->beforeCard == card; ++failed) {
            failedRows.push_back(rows.size());
            rows.push_back({side(failed->first), side(failed->second), {}, 0});
            starts.push_back(byPlace ? failed->recordPlace : failed->line);
        }
        if (card == made.cards.size()) {
            break;
        }
        const std::string_view first = made.cards.First(card);
        const std::string_view second = made.cards.Second(card);
        rows.push_back({QString::fromUtf8(first.data(), static_cast<qsizetype>(first.size())),
                        QString::fromUtf8(second.data(), static_cast<qsizetype>(second.size())),
                        {},
                        0});
        starts.push_back(byPlace ? made.cardPlaces[card] : byLine ? made.cardLines[card] : 0);
    }
    // A finding belongs to the row whose record it stands in: the last one starting at or
    // before it.
    for (std::size_t i = 0; i < made.findings.size(); ++i) {
        const findings::Finding& finding = made.findings[i];
        ListNote note{findingText(finding), finding.severity == findings::Severity::Error};
        if (rows.empty()) {
            contents.looseNotes.push_back(std::move(note));
            continue;
        }
        const std::size_t at = byPlace ? made.findingPlaces[i] : finding.line;
        const auto after = std::upper_bound(starts.begin(), starts.end(), at);
        const std::size_t row =
            after == starts.begin() ? 0 : static_cast<std::size_t>(after - starts.begin()) - 1;
        rows[row].notes.push_back(std::move(note));
    }
    // A failed record keeps its error, also where there were too many alike to keep each; a
    // short one's stays until its row has both sides.
    for (std::size_t i = 0; i < failedRows.size(); ++i) {
        const reading::FailedRecord& record = made.failedRecords[i];
        CardRow& row = rows[failedRows[i]];
        if (!hasError(row)) {
            row.notes.push_back(
                {QString::fromUtf8(findings::SeverityWord(findings::Severity::Error)) +
                     QStringLiteral(": ") +
                     WindowText(record.reason, record.tooFewFields
                                                   ? findings::RemedyKind::TypeMissingSide
                                                   : findings::RemedyKind::None),
                 true});
        }
        if (record.tooFewFields) {
            for (ListNote& note : row.notes) {
                if (note.error) {
                    note.about = ListNote::About::Broken;
                }
            }
        }
    }
    return contents;
}

} // namespace maker
