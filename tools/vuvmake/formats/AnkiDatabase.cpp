// SPDX-License-Identifier: MIT
#include "AnkiDatabase.h"

#include "PeerFileError.h"

#include <sqlite3.h>

namespace vuvmake {
namespace {

// A null handle means sqlite3_open_v2 could not even give a connection to ask for a message.
[[noreturn]] void notAnki(sqlite3* db)
{
    throw PeerFileError(std::string("база данных не читается как коллекция Anki: ") +
                        (db != nullptr ? sqlite3_errmsg(db) : "SQLite не открыл её"));
}

// Reading a collection takes a bounded number of steps of SQLite's machine per byte; a schema
// made to loop forever is stopped.
int tooLong(void* steps)
{
    // Called every 1000 machine steps; the counter is shared with the object. A nonzero return
    // makes SQLite stop the running statement with SQLITE_INTERRUPT, which Step reports.
    auto& left = *static_cast<std::int64_t*>(steps);
    return --left < 0 ? 1 : 0;
}

} // namespace

// The connection reads bytes_ in place: deserialize is not told to take or free the buffer, so
// bytes_ must live as long as db_.
AnkiDatabase::AnkiDatabase(std::string bytes) : bytes_(std::move(bytes))
{
    if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_PRIVATECACHE,
                        nullptr) != SQLITE_OK) {
        notAnki(db_);
    }
    // Extension loading, triggers and views are switched off, defensive mode is on, and the schema
    // is not trusted to call functions with side effects.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    // No string or blob longer than 64 MiB.
    sqlite3_limit(db_, SQLITE_LIMIT_LENGTH, 64 << 20);
    // The bytes are the database, read only: no file, no journal, nothing written.
    if (sqlite3_deserialize(db_, "main", reinterpret_cast<unsigned char*>(bytes_.data()),
                            static_cast<sqlite3_int64>(bytes_.size()),
                            static_cast<sqlite3_int64>(bytes_.size()),
                            SQLITE_DESERIALIZE_READONLY) != SQLITE_OK) {
        notAnki(db_);
    }
    // The budget counts handler calls, so the total is about 1000 * (1000 + size) steps over the
    // object's whole life. It is not reset per statement. A 1 MiB file allows about 1.05 billion
    // steps.
    steps_ = 1000 + static_cast<std::int64_t>(bytes_.size());
    sqlite3_progress_handler(db_, 1000, &tooLong, &steps_);
    // Its result is not checked; the database is already deserialized read-only.
    sqlite3_exec(db_, "PRAGMA query_only = 1", nullptr, nullptr, nullptr);
}

AnkiDatabase::~AnkiDatabase()
{
    // Statements keep db_ and must be destroyed before the database.
    sqlite3_close(db_);
}

bool AnkiDatabase::LooksLikeSqlite(std::string_view bytes)
{
    // The 16-byte header includes its NUL, which the explicit length keeps in the comparison.
    return bytes.starts_with(std::string_view("SQLite format 3\0", 16));
}

AnkiDatabase::Statement AnkiDatabase::Prepare(const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    // Any SQL that does not prepare, such as a query naming an absent table or column, is reported
    // as not an Anki collection.
    if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) {
        notAnki(db_);
    }
    return Statement(db_, statement);
}

bool AnkiDatabase::HasTable(const char* name)
{
    Statement statement = Prepare("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?1");
    statement.Bind(1, name);
    // True when the schema has at least one table by that name.
    return statement.Step();
}

AnkiDatabase::Statement::Statement(Statement&& other) noexcept
    : db_(other.db_), statement_(other.statement_)
{
    // The moved-from statement finalizes null, which SQLite treats as doing nothing.
    other.statement_ = nullptr;
}

AnkiDatabase::Statement::~Statement()
{
    sqlite3_finalize(statement_);
}

bool AnkiDatabase::Statement::Step()
{
    // A row gives true, the end gives false, and running out of the step budget throws its own
    // message. Every other result is reported as not Anki.
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW) {
        return true;
    }
    if (result == SQLITE_DONE) {
        return false;
    }
    if (result == SQLITE_INTERRUPT) {
        throw PeerFileError("коллекция Anki читается слишком долго для своего размера: "
                            "похоже, она повреждена");
    }
    notAnki(db_);
}

void AnkiDatabase::Statement::Bind(int index, std::string_view text)
{
    // SQLITE_TRANSIENT makes SQLite copy the text at once, so the view need not outlive this call.
    sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                      SQLITE_TRANSIENT);
}

std::int64_t AnkiDatabase::Statement::Int(int column) const
{
    return sqlite3_column_int64(statement_, column);
}

std::string_view AnkiDatabase::Statement::Text(int column) const
{
    // The view points into SQLite's memory and holds only until the next Step or the statement's
    // end. Its bytes are read after the text so the length matches that form.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return text == nullptr ? std::string_view()
                           : std::string_view(text, static_cast<std::size_t>(
                                                        sqlite3_column_bytes(statement_, column)));
}

bool AnkiDatabase::Statement::IsNull(int column) const
{
    // Needed because Text gives an empty view for both NULL and an empty string.
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

} // namespace vuvmake
