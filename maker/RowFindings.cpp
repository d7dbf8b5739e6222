// SPDX-License-Identifier: MIT
#include "RowFindings.h"

#include "CardTableModel.h"
#include "findings/Finding.h"
#include "reading/SideRules.h"

#include <algorithm>

namespace maker {
namespace {

std::u16string_view view(const QString& text)
{
    // The view points into the QString's own UTF-16 buffer, so it holds only while that string
    // lives unchanged; checkSides keeps its copies alive for the whole CheckCard call.
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

void dropNotes(CardRow& row, ListNote::About about)
{
    // Erase-remove takes out every note of that kind and keeps the rest in their order.
    row.notes.erase(std::remove_if(row.notes.begin(), row.notes.end(),
                                   [about](const ListNote& note) { return note.about == about; }),
                    row.notes.end());
}

QString noteText(const reading::SideFinding& found)
{
    QString text = QString::fromUtf8(found.side == 0 ? "первая сторона: " : "вторая сторона: ") +
                   QString::fromUtf8(findings::SeverityWord(found.severity)) +
                   QStringLiteral(": ") + QString::fromStdString(found.message);
    // A typed side has no reading setting to stand in for it: the person changes the text.
    if (found.rule == reading::SideRule::LessThan) {
        text += QStringLiteral("; замените его другим знаком");
    }
    return text;
}

void checkSides(CardRow& row)
{
    // The old side notes go first, so checking a row again replaces its findings instead of adding
    // a second copy of them.
    dropNotes(row, ListNote::About::Sides);
    // The rules read the sides as the window shows them, as vuvmake reads a list's fields.
    const QString first = CardTableModel::Shown(row.first);
    const QString second = CardTableModel::Shown(row.second);
    const reading::CardFindings card = reading::CheckCard(view(first), view(second));
    for (const reading::SideFinding& found : card.found) {
        // The side index (0 first, 1 second) is kept in the note, so it says which side a finding
        // is about.
        row.notes.push_back({noteText(found), found.severity == findings::Severity::Error,
                             ListNote::About::Sides, static_cast<qint8>(found.side)});
    }
}

} // namespace

void CheckEditedRow(CardRow& row)
{
    dropNotes(row, ListNote::About::Record);
    // A record's Broken note goes only once both sides hold non-blank text; its other reading
    // notes go on any edit.
    if (!reading::BlankText(view(row.first)) && !reading::BlankText(view(row.second))) {
        dropNotes(row, ListNote::About::Broken);
    }
    checkSides(row);
}

void CheckSwappedRow(CardRow& row)
{
    const bool checked = std::any_of(row.notes.begin(), row.notes.end(), [](const ListNote& n) {
        return n.about == ListNote::About::Sides;
    });
    // A row with no side notes is left as it is, even if its swapped sides would now give some.
    if (checked) {
        checkSides(row);
    }
}

QString RepeatText(int side, const QString& shown, int earlierRow)
{
    // earlierRow is 0-based: 2 gives "в строке 3". The shown side goes in as UTF-8.
    return QString::fromStdString(reading::RepeatMessage(
        side, shown.toStdString(), "в строке " + std::to_string(earlierRow + 1)));
}

} // namespace maker
