// SPDX-License-Identifier: MIT
#include "ListLoader.h"

#include "CardTableModel.h"
#include "ReadRows.h"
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
#include <utility>

namespace maker {
namespace {

// File errors become LoadError with their own text. The card file is read from its bytes by the
// trainer's reader, so the rows are the cards it would train.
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
    // A file that gives no cards says why as a loose note of the list, tied to no row, so the
    // window still shows the reason.
    if (!read.noCardsReason.empty()) {
        list.contents.looseNotes.push_back({QString::fromStdU16String(read.noCardsReason), false});
    }
    // The caption is the name between angle brackets.
    QString caption = QString::fromStdU16String(read.caption.value_or(std::u16string()));
    // The size check keeps a lone "<" from passing both tests with one character: its mid(1, -1)
    // would not strip anything meaningful. "<Animals>" becomes "Animals".
    if (caption.startsWith(u'<') && caption.endsWith(u'>') && caption.size() >= 2) {
        caption = caption.mid(1, caption.size() - 2);
    }
    list.listName = CardTableModel::Shown(caption);
    return list;
}

// Every record is a row, the ones that make no card too.
reading::ReadingOptions everyRecord(reading::ReadingOptions options)
{
    // The options come by value, so only this copy keeps failed records. listOf still gets the
    // caller's own options.
    options.make.keepFailed = true;
    return options;
}

// A word list read, as the table's rows with their findings and how it was read.
LoadedList listOf(const reading::ImportedList& imported, const reading::ReadingOptions& options)
{
    const reading::MadeCards& made = imported.made;
    LoadedList list;
    // The rows are built with the stored setting the person chose, not the copy that keeps failed
    // records.
    list.contents = RowsOfList(made, options.make.stored);
    list.reading.form = imported.form;
    // The choices vuvmake made by itself, kept so that the panel can show them where the person
    // chose nothing.
    list.reading.choices = made.read;
    // A list not read from a workbook sheet leaves the sheet an empty QString.
    if (imported.sheet) {
        list.reading.sheet = QString::fromStdString(*imported.sheet);
    }
    return list;
}

LoadedList loadWordList(const QString& path, const reading::ReadingOptions& options,
                        reading::ReadControl* control)
{
    // The path is given to the reader in the platform's 8-bit file name encoding.
    const std::string input = QFile::encodeName(path).toStdString();
    reading::ImportedList imported;
    // Input and peer-file errors are turned into LoadError with the window's wording. Other
    // exceptions, such as a cancelled read, pass through unchanged.
    try {
        imported = reading::ImportWordList(input, everyRecord(options), control);
    } catch (const findings::InputError& error) {
        throw LoadError(WindowText(error).toStdString());
    } catch (const reading::PeerFileError& error) {
        throw LoadError(WindowText(error).toStdString());
    }
    LoadedList list = listOf(imported, options);
    // With no name in the list itself, the name comes from the input path, as vuvmake would give
    // it.
    list.listName =
        QString::fromStdU16String(imported.listName.value_or(writing::DefaultListName(input)));
    return list;
}

} // namespace

bool IsCardFile(const QString& path)
{
    // The test is by name only, in any case: "Words.VUV" counts, and the file's contents are not
    // looked at.
    return path.endsWith(QStringLiteral(".vuv"), Qt::CaseInsensitive);
}

LoadedList LoadList(const QString& path, const reading::ReadingOptions& options,
                    reading::ReadControl* control)
{
    // A card file gets neither the options nor the control, so its reading cannot be cancelled.
    return IsCardFile(path) ? loadCardFile(path) : loadWordList(path, options, control);
}

ListContents ReadListBytes(std::string bytes, const reading::ReadingOptions& options)
{
    // Only the rows and their findings are returned. How the list was read, and its name, are
    // dropped.
    try {
        return listOf(reading::ReadWordList(std::move(bytes), everyRecord(options)), options)
            .contents;
    } catch (const reading::PeerFileError& error) {
        throw LoadError(WindowText(error).toStdString());
    }
}

} // namespace maker
