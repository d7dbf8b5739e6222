// SPDX-License-Identifier: MIT
#include "ClipboardRows.h"

#include "CardTableModel.h"
#include "ListLoader.h"

namespace maker {
namespace {

QString cellText(const QString& stored)
{
    QString shown = CardTableModel::Shown(stored);
    if (!shown.contains(u'\t') && !shown.contains(u'\n') && !shown.contains(u'\r') &&
        !shown.contains(u'"')) {
        return shown;
    }
    shown.replace(u'"', QStringLiteral("\"\""));
    return u'"' + shown + u'"';
}

} // namespace

QString RowsAsText(const std::vector<CardRow>& rows, const std::vector<int>& which)
{
    QString text;
    for (const int index : which) {
        const CardRow& row = rows[static_cast<std::size_t>(index)];
        text += cellText(row.first) + u'\t' + cellText(row.second) + u'\n';
    }
    return text;
}

std::optional<QString> OneCellText(const QString& text)
{
    QString line = text;
    if (line.endsWith(u'\n')) {
        line.chop(1);
    }
    if (line.endsWith(u'\r')) {
        line.chop(1);
    }
    if (line.contains(u'\n') || line.contains(u'\r') || line.contains(u'\t')) {
        return std::nullopt;
    }
    return line;
}

ListContents RowsOfText(const QString& text, std::optional<char16_t> replaceLt)
{
    reading::ReadingOptions options;
    // The clipboard gives characters, which go to the reader as UTF-8: nothing to guess there.
    options.make.encoding = reading::InputEncoding::Utf8;
    options.make.replaceLt = replaceLt;
    ListContents contents = ReadListBytes(text.toUtf8().toStdString(), options);
    const auto aboutThePaste = [](std::vector<ListNote>& notes) {
        for (ListNote& note : notes) {
            note.text = QStringLiteral("вставка, ") + note.text;
        }
    };
    aboutThePaste(contents.looseNotes);
    for (CardRow& row : contents.rows) {
        aboutThePaste(row.notes);
    }
    return contents;
}

} // namespace maker
