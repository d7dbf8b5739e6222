// SPDX-License-Identifier: MIT
#include "ClipboardRows.h"

#include "CardTableModel.h"
#include "ListLoader.h"
#include "reading/TableReader.h"

#include <algorithm>
#include <string>

namespace maker {
namespace {

// The lines that end between from and to, CR LF counting as one.
std::size_t lineEnds(std::u16string_view text, std::size_t from, std::size_t to)
{
    // Counts each LF, and each CR not directly followed by an LF inside the range, as one line
    // end. For example, over all of "x\r\ny\rz\n" the CR before the LF adds nothing, and that LF,
    // the lone CR and the last LF add one each: three. A CR at to-1 counts, since what follows it
    // lies outside the range.
    std::size_t count = 0;
    for (std::size_t i = from; i < to; ++i) {
        if (text[i] == u'\n' || (text[i] == u'\r' && (i + 1 >= to || text[i + 1] != u'\n'))) {
            ++count;
        }
    }
    return count;
}

// For example, a shown side of say "hi" becomes "say ""hi""" in quotes. A side with no tab, CR, LF
// or quote goes out unchanged, so plain cells stay plain.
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

// Each entry of which must be a valid index into rows, and the lines come in which's order. Every
// line ends with LF, the last one too, and an empty which gives an empty string.
QString RowsAsText(const std::vector<CardRow>& rows, const std::vector<int>& which)
{
    QString text;
    for (const int index : which) {
        const CardRow& row = rows[static_cast<std::size_t>(index)];
        text += cellText(row.first) + u'\t' + cellText(row.second) + u'\n';
    }
    return text;
}

// At most one LF and then one CR are cut, so "word\r\n" and "word\n" both give "word", while
// "a\nb" or "a\tb" give nothing. Empty text gives an empty cell, not nothing.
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

std::optional<std::vector<QString>> ColumnCells(const QString& text, const ListContents& read)
{
    // A record counts as one field only when its second side is empty and the reader left a Broken
    // note on it.
    const auto oneField = [](const CardRow& row) {
        return row.second.isEmpty() &&
               std::any_of(row.notes.begin(), row.notes.end(), [](const ListNote& note) {
                   return note.about == ListNote::About::Broken;
               });
    };
    // Nothing read, a tab anywhere, or any row with two real sides means the text is cards and not
    // a column.
    if (read.rows.empty() || text.contains(u'\t') ||
        !std::all_of(read.rows.begin(), read.rows.end(), oneField)) {
        return std::nullopt;
    }
    // The table reader skips blank lines; the lines between two cells put the empty ones back.
    const std::u16string units = text.toStdU16String();
    reading::TableReader table(units, u'\t');
    reading::Record record;
    std::vector<QString> cells;
    std::size_t after = 0;
    while (table.Next(record)) {
        const std::size_t ends = lineEnds(units, after, record.offset);
        // Before the first cell, each line end is a leading empty line. Between cells, n line ends
        // hold n-1 empty lines, so two ends give one empty cell. max keeps zero ends from wrapping
        // below zero.
        const std::size_t empty = cells.empty() ? ends : std::max<std::size_t>(ends, 1) - 1;
        cells.insert(cells.end(), empty, QString());
        cells.push_back(QString::fromStdU16String(record.fields.front().Text()));
        after = record.end;
    }
    return cells;
}

ListContents RowsOfText(const QString& text, std::optional<char16_t> replaceLt)
{
    reading::ReadingOptions options;
    // The clipboard gives characters, which go to the reader as UTF-8: nothing to guess there.
    options.make.encoding = reading::InputEncoding::Utf8;
    options.make.replaceLt = replaceLt;
    ListContents contents = ReadListBytes(text.toUtf8().toStdString(), options);
    // The prefix goes on the loose notes and on each row's notes alike.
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
