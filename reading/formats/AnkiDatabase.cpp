// SPDX-License-Identifier: MIT
#include "AnkiDatabase.h"

#include "LibraryReasons.h"
#include "PeerFileError.h"
#include "ReadControl.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <new>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace reading {
namespace {

// db is null when SQLite could not even make a handle; otherwise its extended code gives the
// reason.
[[noreturn]] void notAnki(sqlite3* db)
{
    throw PeerFileError("база данных не читается как коллекция Anki: " +
                        (db != nullptr ? SqliteReason(sqlite3_extended_errcode(db))
                                       : std::string("SQLite не открыл её")));
}

// Reading a collection takes a bounded number of steps of SQLite's machine per byte, and a
// bounded time; a schema made to loop forever, or to spend long on each step, is stopped.
template <typename Allowance> int tooLong(void* allowance)
{
    auto& left = *static_cast<Allowance*>(allowance);
    // SQLite calls this every 1000 machine instructions (the period the constructor sets), so one
    // unit of steps stands for 1000 instructions. A nonzero return interrupts the statement, and
    // Step reports that.
    return --left.steps < 0 || std::chrono::steady_clock::now() > left.deadline || ReadIsCancelled()
               ? 1
               : 0;
}

// The time a collection may take: a second, and a second more for each MiB, far more than
// reading one ever takes.
constexpr std::chrono::microseconds kTimePerByte(1);
// At a microsecond per byte, a 10 MiB collection gets about 1 + 10.5 seconds.
constexpr std::chrono::seconds kTimeBase(1);

// SQLite's way to the private copy: a file system of one file, read only, which it finds by the
// descriptor in its name. Any other file (a journal, a lock, a temporary table) cannot be
// opened, so none is ever made, and the copy, having no path, cannot be swapped underneath.
constexpr const char* kVfsName = "kalvoro-collection";
// The file name is this prefix followed by the descriptor's decimal number, as the constructor
// builds it.
constexpr std::string_view kFilePrefix = "collection-";

// base must stay the first member: SQLite allocates szOsFile bytes, hands them over as a
// sqlite3_file*, and collectionFile casts them back.
struct CollectionFile {
    sqlite3_file base;
    int fd;
    sqlite3_int64 size;
};

CollectionFile& collectionFile(sqlite3_file* file)
{
    return *reinterpret_cast<CollectionFile*>(file);
}

int fileClose(sqlite3_file*)
{
    return SQLITE_OK; // the descriptor is the PrivateFile's
}

int fileRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset)
{
    const CollectionFile& collection = collectionFile(file);
    auto* out = static_cast<char*>(buffer);
    auto left = static_cast<std::size_t>(amount);
    // pread may return fewer bytes than asked or be interrupted by a signal, so the loop goes on
    // until amount is read, an error comes, or the file ends.
    while (left > 0) {
        const ssize_t got = ::pread(collection.fd, out, left, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return SQLITE_IOERR_READ;
        }
        if (got == 0) {
            // A file that ends within a page: SQLite wants the rest zeroed and the read
            // reported short.
            std::memset(out, 0, left);
            return SQLITE_IOERR_SHORT_READ;
        }
        out += got;
        offset += got;
        left -= static_cast<std::size_t>(got);
    }
    return SQLITE_OK;
}

int fileWrite(sqlite3_file*, const void*, int, sqlite3_int64)
{
    // Every write and truncate is refused, matching the read-only open.
    return SQLITE_READONLY;
}

int fileTruncate(sqlite3_file*, sqlite3_int64)
{
    return SQLITE_READONLY;
}

int fileSync(sqlite3_file*, int)
{
    return SQLITE_OK;
}

// The size is taken by fstat once, at open; immutable=1 lets SQLite rely on it not changing.
int fileSize(sqlite3_file* file, sqlite3_int64* size)
{
    *size = collectionFile(file).size;
    return SQLITE_OK;
}

int fileLock(sqlite3_file*, int)
{
    return SQLITE_OK; // nobody else has the file
}

int fileCheckReservedLock(sqlite3_file*, int* reserved)
{
    *reserved = 0;
    return SQLITE_OK;
}

int fileControl(sqlite3_file*, int, void*)
{
    return SQLITE_NOTFOUND;
}

// 0 lets SQLite use its default sector size.
int fileSectorSize(sqlite3_file*)
{
    return 0;
}

int fileCharacteristics(sqlite3_file*)
{
    // Tells SQLite that the file's content never changes.
    return SQLITE_IOCAP_IMMUTABLE;
}

sqlite3_io_methods fileMethods()
{
    sqlite3_io_methods methods{};
    // Version 1 has no shared-memory or memory-map methods, so every page is read through
    // fileRead.
    methods.iVersion = 1;
    methods.xClose = fileClose;
    methods.xRead = fileRead;
    methods.xWrite = fileWrite;
    methods.xTruncate = fileTruncate;
    methods.xSync = fileSync;
    methods.xFileSize = fileSize;
    methods.xLock = fileLock;
    // Unlocking needs nothing either, so it shares the no-op lock.
    methods.xUnlock = fileLock;
    methods.xCheckReservedLock = fileCheckReservedLock;
    methods.xFileControl = fileControl;
    methods.xSectorSize = fileSectorSize;
    methods.xDeviceCharacteristics = fileCharacteristics;
    return methods;
}

int vfsOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    // SQLite calls xClose after a failed xOpen only when pMethods is set, so it is cleared before
    // any check can fail.
    file->pMethods = nullptr;
    const std::string_view path = name != nullptr ? name : "";
    int fd = -1;
    // Only the main database is opened, and only by a name that is the prefix with digits to its
    // end. "collection-7" gives descriptor 7, while "collection-7-journal" or any other file is
    // refused.
    if ((flags & SQLITE_OPEN_MAIN_DB) == 0 || !path.starts_with(kFilePrefix) ||
        std::from_chars(path.data() + kFilePrefix.size(), path.data() + path.size(), fd).ptr !=
            path.data() + path.size()) {
        return SQLITE_CANTOPEN;
    }
    struct stat status {};
    // fstat confirms that the number is an open descriptor, and gives the size that fileSize
    // reports.
    if (::fstat(fd, &status) != 0) {
        return SQLITE_CANTOPEN;
    }
    CollectionFile& collection = collectionFile(file);
    collection.fd = fd;
    collection.size = static_cast<sqlite3_int64>(status.st_size);
    // Static, because each open file's pMethods points to it for as long as the file is open.
    static const sqlite3_io_methods methods = fileMethods();
    collection.base.pMethods = &methods;
    if (outFlags != nullptr) {
        *outFlags = SQLITE_OPEN_READONLY;
    }
    return SQLITE_OK;
}

int vfsDelete(sqlite3_vfs*, const char*, int)
{
    return SQLITE_IOERR_DELETE;
}

// With no journal or log ever found, SQLite sees nothing to roll back or recover.
int vfsAccess(sqlite3_vfs*, const char*, int, int* exists)
{
    *exists = 0; // no journal, no write-ahead log: there is only the collection
    return SQLITE_OK;
}

int vfsFullPathname(sqlite3_vfs*, const char* name, int size, char* out)
{
    const std::string_view path(name);
    // Names pass through unchanged; a name that, with its terminator, does not fit the buffer
    // cannot be opened.
    if (path.size() + 1 > static_cast<std::size_t>(size)) {
        return SQLITE_CANTOPEN;
    }
    std::memcpy(out, path.data(), path.size());
    out[path.size()] = '\0';
    return SQLITE_OK;
}

void* vfsDlOpen(sqlite3_vfs*, const char*)
{
    return nullptr; // no extension is ever loaded
}

void vfsDlError(sqlite3_vfs*, int size, char* message)
{
    // The message is left empty, when there is room for its terminator.
    if (size > 0) {
        message[0] = '\0';
    }
}

void (*vfsDlSym(sqlite3_vfs*, void*, const char*))(void)
{
    return nullptr;
}

void vfsDlClose(sqlite3_vfs*, void*) {}

int vfsRandomness(sqlite3_vfs*, int size, char* out)
{
    // Randomness, sleep and time come from SQLite's default file system, which
    // sqlite3_vfs_find(nullptr) returns.
    sqlite3_vfs* system = sqlite3_vfs_find(nullptr);
    return system->xRandomness(system, size, out);
}

int vfsSleep(sqlite3_vfs*, int microseconds)
{
    sqlite3_vfs* system = sqlite3_vfs_find(nullptr);
    return system->xSleep(system, microseconds);
}

int vfsCurrentTime(sqlite3_vfs*, double* now)
{
    sqlite3_vfs* system = sqlite3_vfs_find(nullptr);
    return system->xCurrentTime(system, now);
}

int vfsGetLastError(sqlite3_vfs*, int, char*)
{
    // No error detail is kept.
    return 0;
}

sqlite3_vfs collectionVfs()
{
    sqlite3_vfs vfs{};
    vfs.iVersion = 1;
    // SQLite allocates this many bytes for each open file: room for the descriptor and the size
    // after base.
    vfs.szOsFile = static_cast<int>(sizeof(CollectionFile));
    // Room for "collection-" and any int descriptor, which are the only names ever opened.
    vfs.mxPathname = 64;
    vfs.zName = kVfsName;
    vfs.xOpen = vfsOpen;
    vfs.xDelete = vfsDelete;
    vfs.xAccess = vfsAccess;
    vfs.xFullPathname = vfsFullPathname;
    vfs.xDlOpen = vfsDlOpen;
    vfs.xDlError = vfsDlError;
    vfs.xDlSym = vfsDlSym;
    vfs.xDlClose = vfsDlClose;
    vfs.xRandomness = vfsRandomness;
    vfs.xSleep = vfsSleep;
    vfs.xCurrentTime = vfsCurrentTime;
    vfs.xGetLastError = vfsGetLastError;
    return vfs;
}

void registerVfs()
{
    // Static locals: the file system is built and registered once, on the first call, and outlives
    // every database that uses it. The 0 keeps it from becoming the default.
    static sqlite3_vfs vfs = collectionVfs();
    static const int registered = sqlite3_vfs_register(&vfs, 0);
    // A failed registration stays in registered, so every later call throws too.
    if (registered != SQLITE_OK) {
        throw std::bad_alloc();
    }
}

} // namespace

AnkiDatabase::AnkiDatabase(PrivateFile file) : file_(std::move(file))
{
    registerVfs();
    // With SQLITE_OPEN_URI, the path part "collection-<fd>" is what vfsOpen receives. immutable=1
    // tells SQLite the file cannot change, so it takes no locks and looks for no journal.
    const std::string uri =
        "file:" + std::string(kFilePrefix) + std::to_string(file_.Descriptor()) + "?immutable=1";
    if (sqlite3_open_v2(uri.c_str(), &db_,
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_PRIVATECACHE,
                        kVfsName) != SQLITE_OK) {
        // sqlite3_open_v2 may hand back a handle even when it fails, so its code is read before it
        // is closed; closing a null handle does nothing.
        const int why = db_ != nullptr ? sqlite3_extended_errcode(db_) : SQLITE_NOMEM;
        sqlite3_close(db_);
        throw PeerFileError("база данных не читается как коллекция Anki: " + SqliteReason(why));
    }
    // The file's schema is treated as untrusted: no extensions, triggers or views, and defensive
    // mode is on.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    // Strings and blobs are capped at 64 MiB (64 << 20 bytes).
    sqlite3_limit(db_, SQLITE_LIMIT_LENGTH, 64 << 20);
    // One step of allowance is spent per 1000 instructions; a 1 MiB file gets 1000 + 1048576
    // steps.
    allowance_.steps = 1000 + static_cast<std::int64_t>(file_.Size());
    allowance_.deadline = std::chrono::steady_clock::now() + kTimeBase +
                          kTimePerByte * static_cast<std::int64_t>(file_.Size());
    // Called every 1000 instructions with allowance_, which must live as long as db_.
    sqlite3_progress_handler(db_, 1000, &tooLong<Allowance>, &allowance_);
    // The notes are read once, in order: a small cache does, the kernel keeps the file's pages.
    // Temporary tables (a DISTINCT, a list of decks) stay in memory: no file may be opened.
    sqlite3_exec(db_, "PRAGMA query_only = 1; PRAGMA cache_size = -256; PRAGMA temp_store = 2",
                 nullptr, nullptr, nullptr);
}

AnkiDatabase::~AnkiDatabase()
{
    sqlite3_close(db_);
}

bool AnkiDatabase::LooksLikeSqlite(std::string_view bytes)
{
    // The header is 16 bytes including its NUL, so the view is given an explicit length.
    return bytes.starts_with(std::string_view("SQLite format 3\0", 16));
}

AnkiDatabase::Statement AnkiDatabase::Prepare(const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) {
        // notAnki throws, so a statement that failed to prepare is never returned.
        notAnki(db_);
    }
    return Statement(db_, statement);
}

bool AnkiDatabase::HasTable(const char* name)
{
    // The name is bound as a value, not pasted into the SQL.
    Statement statement = Prepare("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?1");
    statement.Bind(1, name);
    return statement.Step();
}

void AnkiDatabase::RequireStoredColumns(const char* table)
{
    // Hidden values 2 and 3 mark generated columns, virtual and stored; the first one found is
    // named in the error.
    Statement columns = Prepare("SELECT name FROM pragma_table_xinfo(?1) WHERE hidden IN (2, 3)");
    columns.Bind(1, table);
    if (columns.Step()) {
        throw PeerFileError("это не коллекция Anki: столбец " + std::string(table) + "." +
                            std::string(columns.Text(0)) +
                            " не хранится, а вычисляется выражением (GENERATED ALWAYS AS), а "
                            "Anki хранит все столбцы");
    }
}

AnkiDatabase::Statement::Statement(Statement&& other) noexcept
    : db_(other.db_), statement_(other.statement_)
{
    // The moved-from statement is left null, which sqlite3_finalize ignores, so only one of the
    // two finalizes.
    other.statement_ = nullptr;
}

AnkiDatabase::Statement::~Statement()
{
    sqlite3_finalize(statement_);
}

bool AnkiDatabase::Statement::Step()
{
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW) {
        return true;
    }
    if (result == SQLITE_DONE) {
        return false;
    }
    // An interrupt comes from tooLong. CheckCancelled gets the first say on a cancelled read; any
    // other interrupt means the allowance ran out.
    if (result == SQLITE_INTERRUPT) {
        CheckCancelled();
        throw PeerFileError("коллекция Anki читается слишком долго для своего размера: "
                            "похоже, она повреждена");
    }
    notAnki(db_);
}

void AnkiDatabase::Statement::Bind(int index, std::string_view text)
{
    // SQLITE_TRANSIENT makes SQLite copy the text, so the view need not outlive the call.
    sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                      SQLITE_TRANSIENT);
}

std::int64_t AnkiDatabase::Statement::Int(int column) const
{
    return sqlite3_column_int64(statement_, column);
}

std::string_view AnkiDatabase::Statement::Text(int column) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    // A null pointer means either a NULL column or memory that ran out; only the error code tells
    // them apart.
    if (text == nullptr && sqlite3_errcode(db_) == SQLITE_NOMEM) {
        throw std::bad_alloc(); // the text could not be made: not an empty field
    }
    return text == nullptr ? std::string_view()
                           : std::string_view(text, static_cast<std::size_t>(
                                                        sqlite3_column_bytes(statement_, column)));
}

std::size_t AnkiDatabase::Statement::Bytes(int column) const
{
    // Gives the length of the column's current form without fetching the text.
    return static_cast<std::size_t>(sqlite3_column_bytes(statement_, column));
}

bool AnkiDatabase::Statement::IsNull(int column) const
{
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

} // namespace reading
