// SPDX-License-Identifier: MIT
#pragma once

#include "PrivateFile.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace reading {

// An Anki collection's SQLite database, read from a private copy of it as an immutable file:
// SQLite opens no other file (no journal, no lock, nothing beside the input), holds only a small
// cache of its pages, loads no extension and does not trust the schema's own code (views,
// triggers, functions). Errors throw PeerFileError.
class AnkiDatabase {
public:
    explicit AnkiDatabase(PrivateFile file);
    ~AnkiDatabase();
    AnkiDatabase(const AnkiDatabase&) = delete;
    AnkiDatabase& operator=(const AnkiDatabase&) = delete;

    static bool LooksLikeSqlite(std::string_view bytes);

    class Statement {
    public:
        Statement(Statement&&) noexcept;
        ~Statement();
        bool Step();
        void Bind(int index, std::string_view text);
        std::int64_t Int(int column) const;
        std::string_view Text(int column) const;
        bool IsNull(int column) const;
        // The bytes of a column's value, known before its text is copied.
        std::size_t Bytes(int column) const;

    private:
        friend class AnkiDatabase;
        Statement(sqlite3* db, sqlite3_stmt* statement) : db_(db), statement_(statement) {}
        sqlite3* db_;
        sqlite3_stmt* statement_;
    };

    Statement Prepare(const char* sql);

    // Whether the database has this table (a table, not a view standing in for one).
    bool HasTable(const char* name);

    // Refuses a table with a generated column: its value is an expression of the file's, which
    // can cost any time or memory to compute. Anki stores every column it reads.
    void RequireStoredColumns(const char* table);

private:
    PrivateFile file_; // SQLite reads its pages from here
    sqlite3* db_ = nullptr;
    // What SQLite may still spend: thousands of steps of its machine, and time, for one step
    // can be a long function of a long value.
    struct Allowance {
        std::int64_t steps = 0;
        std::chrono::steady_clock::time_point deadline;
    };
    Allowance allowance_;
};

} // namespace reading
