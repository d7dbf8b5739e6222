// SPDX-License-Identifier: MIT
#include "PeerFiles.h"

#include <algorithm>
#include <array>
#include <map>
#include <random>
#include <sqlite3.h>
#include <stdexcept>
#include <string_view>
#include <zip.h>
#include <zstd.h>

namespace testing_support {
namespace {

// Replaces the four characters that could end a double-quoted attribute value or start markup with
// their entities, so names and cell text can sit inside attributes and element text. An apostrophe
// passes unchanged, and "a<b" becomes "a&lt;b".
std::string escaped(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Turns a zero-based column index into spreadsheet letters, which count in base 26 with no zero
// digit. The index is first made one-based; each step takes (index-1)%26 as the next letter from
// the right and continues with (index-1)/26. So 0 gives "A" and 25 gives "Z". For 26, the value 27
// gives 'A', then 1 gives another 'A', so "AA"; 27 gives "AB".
std::string column(std::size_t index)
{
    std::string letters;
    for (++index; index > 0; index = (index - 1) / 26) {
        letters.insert(letters.begin(), static_cast<char>('A' + (index - 1) % 26));
    }
    return letters;
}

// Runs one or more semicolon-separated statements and throws std::runtime_error carrying the
// SQLite message and the statement text on any failure. The message is copied into a string before
// sqlite3_free releases it, and "?" is used when SQLite gave none.
void run(sqlite3* db, const std::string& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error != nullptr ? error : "?";
        sqlite3_free(error);
        throw std::runtime_error(message + " in " + sql);
    }
}

// The database's file as bytes; the database is closed.
std::string closedToBytes(sqlite3* db)
{
    sqlite3_int64 size = 0;
    // With no flags, sqlite3_serialize returns a fresh copy allocated by SQLite. That copy is
    // freed here once its bytes are in the string, and the database is closed only after
    // serializing it.
    unsigned char* data = sqlite3_serialize(db, "main", &size, 0);
    std::string bytes(reinterpret_cast<const char*>(data), static_cast<std::size_t>(size));
    sqlite3_free(data);
    sqlite3_close(db);
    return bytes;
}

std::string quoted(const std::string& text)
{
    // Makes an SQL string literal by doubling each single quote, so it's becomes 'it''s'.
    // Statements are built as text, so note fields, names and JSON reach SQLite through here.
    std::string out = "'";
    for (const char c : text) {
        out += c == '\'' ? std::string("''") : std::string(1, c);
    }
    return out + "'";
}

// A field as Anki sorts and compares it: its tags dropped and the common entities read.
std::string withoutHtml(const std::string& field)
{
    static constexpr std::array<std::pair<std::string_view, char>, 5> kEntities = {
        {{"&nbsp;", ' '}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&amp;", '&'}}};
    const std::string_view rest(field);
    std::string text;
    // A '<' with a later '>' drops everything up to and including that '>', since the loop's ++i
    // steps past it; a '<' with no '>' after it is kept as text. Entities are read in one pass, so
    // "&amp;lt;" gives "&lt;" rather than "<", and "x<b>y</b>&nbsp;z" gives "xy z".
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == '<' && rest.find('>', i) != std::string_view::npos) {
            i = rest.find('>', i);
            continue;
        }
        const auto entity = std::find_if(kEntities.begin(), kEntities.end(), [&](const auto& e) {
            return rest.substr(i).starts_with(e.first);
        });
        if (entity != kEntities.end()) {
            text.push_back(entity->second);
            // Skips the rest of the entity; the -1 leaves its last character for the loop's ++i.
            i += entity->first.size() - 1;
        } else {
            text.push_back(rest[i]);
        }
    }
    return text;
}

// Anki's guid: a random 64-bit number in base 91.
std::string guid(std::mt19937_64& random)
{
    static const std::string digits = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                      "0123456789!#$%&()*+,-./:;<=>?@[]^_`{|}~";
    std::string text;
    // Draws one 64-bit value and writes its digits least significant first, then reverses them. A
    // draw of 92 gives 92%91 = 1, then 92/91 = 1, so digits 'b','b' and the text "bb".
    for (std::uint64_t number = random(); number != 0; number /= digits.size()) {
        text.push_back(digits[number % digits.size()]);
    }
    return {text.rbegin(), text.rend()};
}

// Anki's checksum of the sort field is 32 bits of its SHA-1, which finds duplicate notes;
// nothing here reads it, and 32 random bits take the same room.
std::uint32_t checksum(std::mt19937_64& random)
{
    return static_cast<std::uint32_t>(random());
}

} // namespace

std::string ZipOf(const std::vector<std::pair<std::string, std::string>>& members, bool deflate)
{
    zip_error_t error;
    zip_error_init(&error);
    // The output is an empty in-memory buffer source. zip_source_keep adds a reference, so
    // zip_close, which drops the archive's hold on its source, leaves target alive for reading the
    // finished archive below. zip_source_free at the end releases that extra reference.
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_source_keep(target);
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    for (const auto& [name, bytes] : members) {
        // The member source refers to the member's bytes and, with freep 0, never frees them.
        // libzip reads them when zip_close writes the archive, while members is still in scope.
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        // Members are added in vector order, which becomes their order in the archive, so a caller
        // controls which member comes first.
        const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (!deflate) {
            // Switches this entry from the default deflate to stored, using the index zip_file_add
            // returned.
            zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
        }
    }
    // Nothing is written until zip_close: it compresses and writes every member into target, frees
    // archive, and a failure here throws.
    if (zip_close(archive) != 0) {
        throw std::runtime_error("zip_close");
    }
    zip_stat_t stat;
    // The target's stat size is the finished archive's length; it sizes the string before one read
    // fills it.
    zip_source_stat(target, &stat);
    std::string bytes(static_cast<std::size_t>(stat.size), '\0');
    zip_source_open(target);
    zip_source_read(target, bytes.data(), bytes.size());
    zip_source_close(target);
    zip_source_free(target);
    zip_error_fini(&error);
    return bytes;
}

std::string OdsWithContent(const std::string& tablesXml, bool deflate)
{
    // Wraps the caller's table elements in the content document with the office, table and text
    // namespaces declared, so tablesXml may use those prefixes without declaring them.
    const std::string content =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<office:document-content "
        "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.3\">"
        "<office:body><office:spreadsheet>" +
        tablesXml + "</office:spreadsheet></office:body></office:document-content>";
    const std::string manifest =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\">"
        "<manifest:file-entry manifest:full-path=\"/\" "
        "manifest:media-type=\"application/vnd.oasis.opendocument.spreadsheet\"/>"
        "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>"
        "</manifest:manifest>";
    // The mimetype member is listed first, so it is the archive's first entry; the manifest names
    // the root and content.xml.
    return ZipOf({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                  {"content.xml", content},
                  {"META-INF/manifest.xml", manifest}},
                 deflate);
}

std::string OdsFile(const Sheets& sheets)
{
    std::string tables;
    // Each sheet becomes one table element named by its escaped name, with rows and cells in
    // order.
    for (const auto& [name, rows] : sheets) {
        tables += "<table:table table:name=\"" + escaped(name) + "\">";
        for (const auto& row : rows) {
            tables += "<table:table-row>";
            for (const std::string& cell : row) {
                if (cell.empty()) {
                    // An empty string writes a self-closing cell with no value type and no
                    // paragraph.
                    tables += "<table:table-cell/>";
                    continue;
                }
                tables += "<table:table-cell office:value-type=\"string\">";
                // A line break in a cell is a paragraph of its own, as LibreOffice writes it.
                std::size_t start = 0;
                // Splits the cell at each '\n': "a\nb" gives <text:p>a</text:p><text:p>b</text:p>,
                // and a trailing newline, as in "a\n", gives a last, empty paragraph.
                for (std::size_t end; (end = cell.find('\n', start)) != std::string::npos;
                     start = end + 1) {
                    tables += "<text:p>" + escaped(cell.substr(start, end - start)) + "</text:p>";
                }
                tables += "<text:p>" + escaped(cell.substr(start)) + "</text:p>";
                tables += "</table:table-cell>";
            }
            tables += "</table:table-row>";
        }
        tables += "</table:table>";
    }
    return OdsWithContent(tables);
}

std::string XlsxWithSheet(const std::string& sheetXml, const std::string& sharedStringsXml,
                          bool deflate)
{
    // Empty styles and properties leave out styles.xml, its relationship and the workbookPr
    // element.
    return XlsxWithStyles(sheetXml, sharedStringsXml, "", "", deflate);
}

std::string XlsxWithStyles(const std::string& sheetXml, const std::string& sharedStringsXml,
                           const std::string& stylesXml, const std::string& workbookProperties,
                           bool deflate)
{
    const std::string main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const std::string relations =
        "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    // The package has one worksheet named Sheet1, reached through rId1, and a shared strings part
    // reached through rId9 even when sharedStringsXml is empty. sheetXml goes inside sheetData and
    // sharedStringsXml inside sst as given, without escaping, so callers write those parts' raw
    // XML.
    std::vector<std::pair<std::string, std::string>> members = {
        {"[Content_Types].xml",
         "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"},
        {"xl/workbook.xml",
         "<workbook xmlns=\"" + main + "\" xmlns:r=\"" + relations + "\">" +
             (workbookProperties.empty() ? "" : "<workbookPr " + workbookProperties + "/>") +
             "<sheets><sheet name=\"Sheet1\" sheetId=\"1\" "
             "r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"" +
             relations +
             "/worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId9\" Type=\"" +
             relations + "/sharedStrings\" Target=\"sharedStrings.xml\"/>" +
             (stylesXml.empty() ? ""
                                : "<Relationship Id=\"rId3\" Type=\"" + relations +
                                      "/styles\" Target=\"styles.xml\"/>") +
             "</Relationships>"},
        {"xl/sharedStrings.xml", "<sst xmlns=\"" + main + "\">" + sharedStringsXml + "</sst>"},
        {"xl/worksheets/sheet1.xml",
         "<worksheet xmlns=\"" + main + "\"><sheetData>" + sheetXml + "</sheetData></worksheet>"}};
    // The styles member and its rId3 relationship are both added only when stylesXml is not empty,
    // so each relationship has its member.
    if (!stylesXml.empty()) {
        members.emplace_back("xl/styles.xml",
                             "<styleSheet xmlns=\"" + main + "\">" + stylesXml + "</styleSheet>");
    }
    return ZipOf(members, deflate);
}

std::string XlsxFile(const Sheets& sheets)
{
    const std::string main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const std::string relations =
        "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    // shared maps each distinct cell text, across all sheets, to its index in the shared string
    // table, assigned in first-seen order. strings collects the matching <si> items in the same
    // order, so an item's position equals its index.
    std::map<std::string, std::size_t> shared;
    std::string strings;
    std::string sheetList;
    std::string targets;
    std::vector<std::pair<std::string, std::string>> members;
    // Zero-based sheet s gets sheetId s+1, relationship rId<s+1> and the member
    // xl/worksheets/sheet<s+1>.xml.
    for (std::size_t s = 0; s < sheets.size(); ++s) {
        const std::string id = "rId" + std::to_string(s + 1);
        const std::string file = "sheet" + std::to_string(s + 1) + ".xml";
        sheetList += "<sheet name=\"" + escaped(sheets[s].first) + "\" sheetId=\"" +
                     std::to_string(s + 1) + "\" r:id=\"" + id + "\"/>";
        targets += "<Relationship Id=\"" + id + "\" Type=\"" + relations +
                   "/worksheet\" Target=\"worksheets/" + file + "\"/>";
        std::string data;
        for (std::size_t r = 0; r < sheets[s].second.size(); ++r) {
            const std::string row = std::to_string(r + 1);
            data += "<row r=\"" + row + "\">";
            for (std::size_t c = 0; c < sheets[s].second[r].size(); ++c) {
                const std::string& cell = sheets[s].second[r][c];
                // Empty cells write no <c> at all, but a later cell still takes its letter from
                // its own index c, so the row {"", "x"} puts x at B1.
                if (cell.empty()) {
                    continue;
                }
                // shared.size() is read before the insert and becomes the new entry's index.
                // emplace keeps an existing entry, so a repeated text reuses its first index:
                // cells "a","b","a" get 0,1,0 and only two <si> items.
                const auto [at, added] = shared.emplace(cell, shared.size());
                if (added) {
                    // xml:space="preserve" keeps the text's leading and trailing spaces.
                    strings += "<si><t xml:space=\"preserve\">" + escaped(cell) + "</t></si>";
                }
                data += "<c r=\"" + column(c) + row + "\" t=\"s\"><v>" +
                        std::to_string(at->second) + "</v></c>";
            }
            data += "</row>";
        }
        members.emplace_back("xl/worksheets/" + file, "<worksheet xmlns=\"" + main +
                                                          "\"><sheetData>" + data +
                                                          "</sheetData></worksheet>");
    }
    // The shared strings relationship uses the id rIdS, which none of the numbered worksheet ids
    // can equal.
    targets += "<Relationship Id=\"rIdS\" Type=\"" + relations +
               "/sharedStrings\" Target=\"sharedStrings.xml\"/>";
    members.emplace_back("xl/workbook.xml", "<workbook xmlns=\"" + main + "\" xmlns:r=\"" +
                                                relations + "\"><sheets>" + sheetList +
                                                "</sheets></workbook>");
    members.emplace_back(
        "xl/_rels/workbook.xml.rels",
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" +
            targets + "</Relationships>");
    // count is the number of distinct strings, not the number of cells referring to them.
    members.emplace_back("xl/sharedStrings.xml", "<sst xmlns=\"" + main + "\" count=\"" +
                                                     std::to_string(shared.size()) + "\">" +
                                                     strings + "</sst>");
    return ZipOf(members);
}

std::string KvtmlFile(const std::string& title, const std::vector<std::string>& languages,
                      const std::vector<std::vector<std::string>>& entries)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<!DOCTYPE kvtml PUBLIC \"kvtml2.dtd\" "
                       "\"http://edu.kde.org/kvtml/kvtml2.dtd\">\n"
                       "<kvtml version=\"2.0\" >\n  <information>\n"
                       "    <generator>kwordquiz 0.9.2</generator>\n    <title>" +
                       escaped(title) + "</title>\n  </information>\n  <identifiers>\n";
    // A language's identifier id is its index in languages, and translations below refer to it by
    // that index.
    for (std::size_t i = 0; i < languages.size(); ++i) {
        text += "    <identifier id=\"" + std::to_string(i) + "\" >\n      <name>" +
                escaped(languages[i]) + "</name>\n    </identifier>\n";
    }
    text += "  </identifiers>\n  <entries>\n";
    for (std::size_t e = 0; e < entries.size(); ++e) {
        text += "    <entry id=\"" + std::to_string(e) + "\" >\n";
        // A translation's id is its column index in the entry, and an empty text writes nothing,
        // so {"a","","c"} yields translations 0 and 2 only. An entry whose texts are all empty
        // still gets an empty entry element.
        for (std::size_t i = 0; i < entries[e].size(); ++i) {
            if (!entries[e][i].empty()) {
                text += "      <translation id=\"" + std::to_string(i) + "\" >\n        <text>" +
                        escaped(entries[e][i]) + "</text>\n      </translation>\n";
            }
        }
        text += "    </entry>\n";
    }
    return text + "  </entries>\n</kvtml>\n";
}

std::string AnkiCollection(AnkiSchema schema, const std::vector<AnkiNote>& notes, int version,
                           AnkiColumns columns)
{
    const bool asAnki = columns == AnkiColumns::AsAnki;
    sqlite3* db = nullptr;
    // An in-memory database; closedToBytes serializes and closes it at the end.
    sqlite3_open(":memory:", &db);
    run(db, "CREATE TABLE col (id integer PRIMARY KEY, crt integer NOT NULL, mod integer NOT NULL,"
            " scm integer NOT NULL, ver integer NOT NULL, dty integer NOT NULL, usn integer NOT"
            " NULL, ls integer NOT NULL, conf text NOT NULL, models text NOT NULL, decks text NOT"
            " NULL, dconf text NOT NULL, tags text NOT NULL);"
            "CREATE TABLE notes (id integer PRIMARY KEY, guid text NOT NULL, mid integer NOT NULL,"
            " mod integer NOT NULL, usn integer NOT NULL, tags text NOT NULL, flds text NOT NULL,"
            " sfld integer NOT NULL, csum integer NOT NULL, flags integer NOT NULL, data text NOT"
            " NULL);"
            "CREATE TABLE cards (id integer PRIMARY KEY, nid integer NOT NULL, did integer NOT"
            " NULL, ord integer NOT NULL, mod integer NOT NULL, usn integer NOT NULL, type integer"
            " NOT NULL, queue integer NOT NULL, due integer NOT NULL, ivl integer NOT NULL, factor"
            " integer NOT NULL, reps integer NOT NULL, lapses integer NOT NULL, left integer NOT"
            " NULL, odue integer NOT NULL, odid integer NOT NULL, flags integer NOT NULL, data text"
            " NOT NULL);"
            "CREATE INDEX ix_cards_nid ON cards (nid);");
    // The Bare layout keeps only col, notes, cards and the cards index on nid; AsAnki adds the
    // review log, graves and the remaining indexes.
    if (asAnki) {
        run(db, "CREATE TABLE revlog (id integer PRIMARY KEY, cid integer NOT NULL, usn integer NOT"
                " NULL, ease integer NOT NULL, ivl integer NOT NULL, lastIvl integer NOT NULL,"
                " factor integer NOT NULL, time integer NOT NULL, type integer NOT NULL);"
                "CREATE TABLE graves (usn integer NOT NULL, oid integer NOT NULL, type integer NOT"
                " NULL);"
                "CREATE INDEX ix_notes_usn ON notes (usn);"
                "CREATE INDEX ix_cards_usn ON cards (usn);"
                "CREATE INDEX ix_revlog_usn ON revlog (usn);"
                "CREATE INDEX ix_cards_sched ON cards (did, queue, due);"
                "CREATE INDEX ix_revlog_cid ON revlog (cid);"
                "CREATE INDEX ix_notes_csum ON notes (csum);");
    }
    // Decks by name, the default one first as Anki keeps it.
    std::map<std::string, std::int64_t> decks{{"Default", 1}};
    // A name already present keeps its id, so "Default" stays 1. Each new name gets 1000 plus the
    // map's size before insertion: notes in decks "B", "A", "B" give B 1001 and A 1002.
    for (const AnkiNote& note : notes) {
        decks.emplace(note.deck, 1000 + static_cast<std::int64_t>(decks.size()));
    }
    // Two fixed note type ids: plain notes use the first, cloze notes the second, in both the
    // legacy JSON and the notetypes rows.
    const std::int64_t basic = 1500000000001;
    const std::int64_t cloze = 1500000000002;
    if (schema == AnkiSchema::Legacy) {
        std::string deckJson;
        // The deck JSON object lists decks in the map's order, alphabetical by name, each keyed by
        // its id written as a string.
        for (const auto& [name, id] : decks) {
            deckJson += (deckJson.empty() ? "" : ",") + std::string("\"") + std::to_string(id) +
                        "\":{\"id\":" + std::to_string(id) + ",\"name\":\"" + name + "\"}";
        }
        const std::string models =
            "{\"" + std::to_string(basic) + "\":{\"id\":" + std::to_string(basic) +
            ",\"name\":\"Basic\",\"type\":0,\"flds\":[{\"name\":\"Front\",\"ord\":0},"
            "{\"name\":\"Back\",\"ord\":1}]},\"" +
            std::to_string(cloze) + "\":{\"id\":" + std::to_string(cloze) +
            ",\"name\":\"Cloze\",\"type\":1,\"flds\":[{\"name\":\"Text\",\"ord\":0},"
            "{\"name\":\"Back Extra\",\"ord\":1}]}}";
        // A version of 0 picks the schema's own number, 11 here and 18 in the branch below; col's
        // other columns hold zeros and '{}'.
        run(db, "INSERT INTO col VALUES (1, 0, 0, 0, " + std::to_string(version ? version : 11) +
                    ", 0, 0, 0, '{}', " + quoted(models) + ", " + quoted("{" + deckJson + "}") +
                    ", '{}', '{}')");
    } else {
        run(db, "INSERT INTO col VALUES (1, 0, 0, 0, " + std::to_string(version ? version : 18) +
                    ", 0, 0, 0, '', '', '', '', '')");
        // Only the current schema has these tables; its col row leaves the JSON columns as empty
        // strings.
        run(db, "CREATE TABLE notetypes (id integer NOT NULL PRIMARY KEY, name text NOT NULL,"
                " mtime_secs integer NOT NULL, usn integer NOT NULL, config blob NOT NULL);"
                "CREATE TABLE decks (id integer PRIMARY KEY NOT NULL, name text NOT NULL,"
                " mtime_secs integer NOT NULL, usn integer NOT NULL, common blob NOT NULL,"
                " kind blob NOT NULL);");
        // The config's first field is the kind; a standard type leaves it out.
        run(db, "INSERT INTO notetypes VALUES (" + std::to_string(basic) +
                    ", 'Basic', 0, 0, x'1a0563737320'), (" + std::to_string(cloze) +
                    ", 'Cloze', 0, 0, x'08011a00')");
        for (const auto& [name, id] : decks) {
            std::string stored = name;
            // A nested deck name is stored with "\x1f" between its levels instead of "::", so
            // "Lang::French" becomes "Lang\x1fFrench".
            for (std::size_t at; (at = stored.find("::")) != std::string::npos;) {
                stored.replace(at, 2, "\x1f");
            }
            run(db, "INSERT INTO decks VALUES (" + std::to_string(id) + ", " + quoted(stored) +
                        ", 0, 0, x'', x'')");
        }
    }
    // A fixed seed: the same notes make the same bytes on every run.
    std::mt19937_64 random(20);
    std::int64_t card = 1;
    // With AsAnki, all note and card inserts run in one transaction, committed after the loop.
    if (asAnki) {
        run(db, "BEGIN");
    }
    for (const AnkiNote& note : notes) {
        std::string fields;
        // Fields are joined with "\x1f", so {"a","b"} becomes "a\x1fb"; a note with no fields gets
        // an empty flds and an empty first field.
        for (std::size_t i = 0; i < note.fields.size(); ++i) {
            fields += (i == 0 ? "" : "\x1f") + note.fields[i];
        }
        const std::string first = note.fields.empty() ? "" : note.fields.front();
        // Anki's times are in seconds.
        const std::string modified = asAnki ? std::to_string(note.id / 1000) : "0";
        const std::string usn = asAnki ? "-1" : "0";
        // The card counter, 1 for the first note, serves as the due position before it is
        // incremented below.
        const std::string position = asAnki ? std::to_string(card) : "0";
        // Bare writes the guid "g" followed by the id, an empty sort field and checksum 0. In both
        // modes the note type follows the cloze flag, and tags and data are empty.
        run(db, "INSERT INTO notes VALUES (" + std::to_string(note.id) + ", " +
                    quoted(asAnki ? guid(random) : "g" + std::to_string(note.id)) + ", " +
                    std::to_string(note.cloze ? cloze : basic) + ", " + modified + ", " + usn +
                    ", '', " + quoted(fields) + ", " + quoted(asAnki ? withoutHtml(first) : "") +
                    ", " + std::to_string(asAnki ? checksum(random) : 0) + ", 0, '')");
        // A card's id is the time it was made, in milliseconds, as its note's is.
        const std::string cardId = asAnki ? std::to_string(note.id) : std::to_string(card);
        ++card;
        // Each note gets one card, with ordinal 0, in its note's deck; decks[note.deck] always
        // finds an id because every note's deck was added above.
        run(db, "INSERT INTO cards VALUES (" + cardId + ", " + std::to_string(note.id) + ", " +
                    std::to_string(decks[note.deck]) + ", 0, " + modified + ", " + usn +
                    ", 0, 0, " + position + ", 0, 0, 0, 0, 0, 0, 0, 0, '')");
    }
    if (asAnki) {
        run(db, "COMMIT");
    }
    return closedToBytes(db);
}

std::string DatabaseFile(const std::string& sql)
{
    // A fresh in-memory database, so the result holds only what sql creates; a failing statement
    // throws from run.
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    run(db, sql);
    return closedToBytes(db);
}

std::string ChangedCollection(const std::string& collection, const std::string& sql)
{
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    // SQLITE_DESERIALIZE_FREEONCLOSE hands the buffer to SQLite, which frees it itself, so it
    // comes from sqlite3_malloc64 rather than from the string. RESIZEABLE lets SQLite grow the
    // buffer when sql adds pages.
    auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(collection.size()));
    std::copy(collection.begin(), collection.end(), copy);
    sqlite3_deserialize(db, "main", copy, static_cast<sqlite3_int64>(collection.size()),
                        static_cast<sqlite3_int64>(collection.size()),
                        SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE);
    run(db, sql);
    // The changed database is serialized afresh, so the result holds every change sql made.
    return closedToBytes(db);
}

std::string AnkiPackage(const std::string& collection, const std::string& member, int media)
{
    std::vector<std::pair<std::string, std::string>> members;
    // A member name ending in "b", such as collection.anki21b, selects the zstd-compressed form
    // plus a meta member; any other name stores the collection bytes unchanged.
    if (member.ends_with("b")) {
        // As Anki packs it: a stream at the default level whose frame does not give its
        // size, so that a reader needs only the frame's window, not the whole collection.
        ZSTD_CCtx* context = ZSTD_createCCtx();
        ZSTD_CCtx_setParameter(context, ZSTD_c_compressionLevel, 3);
        ZSTD_CCtx_setParameter(context, ZSTD_c_contentSizeFlag, 0);
        // The output buffer starts at zstd's worst-case size for this input and is then cut to the
        // compressed length ZSTD_compress2 returns.
        std::string packed(ZSTD_compressBound(collection.size()), '\0');
        packed.resize(ZSTD_compress2(context, packed.data(), packed.size(), collection.data(),
                                     collection.size()));
        ZSTD_freeCCtx(context);
        members.emplace_back(member, packed);
        members.emplace_back("meta", std::string("\x08\x03", 2));
    } else {
        members.emplace_back(member, collection);
    }
    std::string list;
    // Media file i is a member named by the number i and holding the text "picture i". The media
    // member maps each number to a file name, so media 2 gives {"0":"p0.jpg","1":"p1.jpg"} and
    // media 0 gives {}.
    for (int i = 0; i < media; ++i) {
        members.emplace_back(std::to_string(i), "picture " + std::to_string(i));
        list += (i == 0 ? "" : ",") + std::string("\"") + std::to_string(i) + "\":\"p" +
                std::to_string(i) + ".jpg\"";
    }
    // The media map is added in every case, after the collection and all media files.
    members.emplace_back("media", "{" + list + "}");
    return ZipOf(members);
}

std::string GeneratedFieldsCollection(const std::string& expression)
{
    // Starts from a legacy collection of two plain notes with two fields each, both in deck "D",
    // which gets id 1001.
    const std::string plain = AnkiCollection(
        AnkiSchema::Legacy, {{1, false, {"a", "б"}, "D"}, {2, false, {"c", "д"}, "D"}});
    // Rebuilds notes with flds moved last as a virtual generated column, so its values come from
    // expression whenever it is read. The INSERT copies the ten stored columns and leaves flds
    // out, since a generated column takes no inserted value. VACUUM then rebuilds the file without
    // the dropped table's pages.
    return ChangedCollection(
        plain,
        "ALTER TABLE notes RENAME TO stored;"
        "CREATE TABLE notes (id integer PRIMARY KEY, guid text NOT NULL, mid integer NOT "
        "NULL, mod integer NOT NULL, usn integer NOT NULL, tags text NOT NULL, sfld integer "
        "NOT NULL, csum integer NOT NULL, flags integer NOT NULL, data text NOT NULL, flds "
        "text GENERATED ALWAYS AS (" +
            expression +
            ") VIRTUAL);"
            "INSERT INTO notes SELECT id, guid, mid, mod, usn, tags, sfld, csum, flags, data "
            "FROM stored; DROP TABLE stored; VACUUM;");
}

std::string SharedStringInEveryRow(const std::string& text, int rows)
{
    std::string sheet;
    // Rows are numbered from 1, and both cells of a row, in columns A and B, refer to shared
    // string 0, the only <si> item.
    for (int r = 1; r <= rows; ++r) {
        const std::string n = std::to_string(r);
        sheet += "<row r=\"" + n + "\"><c r=\"A" + n + "\" t=\"s\"><v>0</v></c><c r=\"B" + n +
                 "\" t=\"s\"><v>0</v></c></row>";
    }
    // text goes into <t> as given, not escaped, so it may carry its own markup or entities.
    return XlsxWithSheet(sheet, "<si><t>" + text + "</t></si>");
}

} // namespace testing_support
