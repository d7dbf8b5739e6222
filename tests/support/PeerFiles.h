// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// A zip archive of these members (name, bytes), as libzip writes it: deflated, or stored (which
// spares a fuzzer deflate's cost on every input).
std::string ZipOf(const std::vector<std::pair<std::string, std::string>>& members,
                  bool deflate = true);

// Workbooks of one sheet per entry (name, rows of cells as plain text), in the parts and
// namespaces LibreOffice and Excel write; the .xlsx keeps its text as shared strings.
using SheetRows = std::vector<std::vector<std::string>>;
using Sheets = std::vector<std::pair<std::string, SheetRows>>;
std::string OdsFile(const Sheets& sheets);
std::string XlsxFile(const Sheets& sheets);

// The parts around a sheet's own XML, for fixtures that need cells no builder writes.
std::string OdsWithContent(const std::string& tablesXml, bool deflate = true);
std::string XlsxWithSheet(const std::string& sheetXml, const std::string& sharedStringsXml,
                          bool deflate = true);
// The same with the cell styles (what styles.xml holds: <numFmts>, <cellXfs>) and the
// attributes of the workbook's <workbookPr> (date1904="1").
std::string XlsxWithStyles(const std::string& sheetXml, const std::string& sharedStringsXml,
                           const std::string& stylesXml, const std::string& workbookProperties = "",
                           bool deflate = true);

// A workbook whose rows' two cells both name shared string 0, of `text` letters.
std::string SharedStringInEveryRow(const std::string& text, int rows);

// A kvtml version 2 vocabulary as KWordQuiz writes it: languages, then entries of translations
// (an empty one is left out).
std::string KvtmlFile(const std::string& title, const std::vector<std::string>& languages,
                      const std::vector<std::vector<std::string>>& entries);

// An Anki collection's SQLite database. Legacy is schema 11 with note types and decks as JSON in
// col; Current is schema 18 with the notetypes and decks tables.
enum class AnkiSchema { Legacy, Current };
struct AnkiNote {
    std::int64_t id;
    bool cloze;
    std::vector<std::string> fields;
    std::string deck; // levels joined by "::"
};
// Bare leaves empty the columns no reader of the notes needs; AsAnki fills them as Anki does (a
// random guid from a fixed seed, a card's id the time it was made as a note's is, times in
// seconds, usn -1, the sort field and a checksum, each new card's position as its
// due) and makes every index Anki makes, for a package of the size Anki would write for the same
// notes.
enum class AnkiColumns { Bare, AsAnki };
std::string AnkiCollection(AnkiSchema schema, const std::vector<AnkiNote>& notes,
                           int version = 0 /* the schema's own */,
                           AnkiColumns columns = AnkiColumns::Bare);

// An SQLite database file made by these SQL statements.
std::string DatabaseFile(const std::string& sql);
// The collection after these SQL statements ran on it (a test's own change of a table).
std::string ChangedCollection(const std::string& collection, const std::string& sql);

// A collection whose notes' fields are not stored but computed by this SQL expression (a column
// GENERATED ALWAYS AS … VIRTUAL), as a hostile package may declare them.
std::string GeneratedFieldsCollection(const std::string& expression);

// A package holding the collection as member (collection.anki2, .anki21, or .anki21b, which is
// compressed with zstd) and `media` media files.
std::string AnkiPackage(const std::string& collection, const std::string& member, int media = 0);

} // namespace testing_support
