// SPDX-License-Identifier: MIT
#include "LibraryReasons.h"

#include <expat.h>
#include <new>
#include <sqlite3.h>
#include <zip.h>
#include <zstd.h>
#include <zstd_errors.h>

namespace reading {

// An out-of-memory error is thrown as `std::bad_alloc` rather than described. Any other code
// without a case is shown by number.
std::string XmlReason(int expatError)
{
    switch (static_cast<XML_Error>(expatError)) {
    case XML_ERROR_NO_MEMORY:
        throw std::bad_alloc();
    case XML_ERROR_SYNTAX:
        return "синтаксическая ошибка";
    case XML_ERROR_NO_ELEMENTS:
        return "в нём нет ни одного элемента";
    case XML_ERROR_INVALID_TOKEN:
        return "недопустимый знак (возможно, текст не в той кодировке, что объявлена)";
    case XML_ERROR_UNCLOSED_TOKEN:
        return "тег не закрыт";
    case XML_ERROR_PARTIAL_CHAR:
        return "знак оборван на середине";
    case XML_ERROR_TAG_MISMATCH:
        return "закрывающий тег не подходит к открытому";
    case XML_ERROR_DUPLICATE_ATTRIBUTE:
        return "атрибут повторён";
    case XML_ERROR_JUNK_AFTER_DOC_ELEMENT:
        return "после корневого элемента ещё что-то есть";
    case XML_ERROR_UNDEFINED_ENTITY:
        return "неизвестная ссылка на сущность";
    case XML_ERROR_UNKNOWN_ENCODING:
        return "неизвестная кодировка";
    case XML_ERROR_INCORRECT_ENCODING:
        return "объявленная кодировка не совпадает с текстом";
    case XML_ERROR_UNCLOSED_CDATA_SECTION:
        return "раздел CDATA не закрыт";
    case XML_ERROR_MISPLACED_XML_PI:
        return "объявление XML не в начале файла";
    case XML_ERROR_AMPLIFICATION_LIMIT_BREACH:
        return "сущности раскрываются в слишком большой текст";
    default:
        return "ошибка разбора (код expat " + std::to_string(expatError) + ")";
    }
}

// `ZIP_ER_MEMORY` is thrown as `std::bad_alloc`. The two codes under `#ifdef` are listed only
// where libzip defines them, so the switch still compiles without them.
std::string ZipReason(int zipError)
{
    // Every code libzip has: a reader meets only some, but none is left in English or a number.
    switch (zipError) {
    case ZIP_ER_OK:
        return "ошибки нет";
    case ZIP_ER_MULTIDISK:
        return "архив из нескольких частей не поддерживается";
    case ZIP_ER_RENAME:
        return "не удалось переименовать временный файл";
    case ZIP_ER_CLOSE:
        return "не удалось закрыть архив";
    case ZIP_ER_SEEK:
    case ZIP_ER_READ:
    case ZIP_ER_TELL:
        return "ошибка чтения";
    case ZIP_ER_WRITE:
        return "ошибка записи";
    case ZIP_ER_CRC:
        return "контрольная сумма не сходится";
    case ZIP_ER_ZIPCLOSED:
        return "архив уже закрыт";
    case ZIP_ER_NOENT:
        return "нет такого файла в архиве";
    case ZIP_ER_EXISTS:
        return "в архиве два файла с одним именем";
    case ZIP_ER_OPEN:
        return "файл не открывается";
    case ZIP_ER_TMPOPEN:
        return "не удалось создать временный файл";
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA:
        return "сжатые данные испорчены";
    case ZIP_ER_MEMORY:
        throw std::bad_alloc();
    case ZIP_ER_CHANGED:
    case ZIP_ER_DELETED:
        return "файл в архиве изменён или удалён, пока его читали";
    case ZIP_ER_COMPNOTSUPP:
        return "такой способ сжатия не поддерживается";
    case ZIP_ER_EOF:
        return "архив оборван";
    case ZIP_ER_INVAL:
    case ZIP_ER_INTERNAL:
        return "внутренняя ошибка libzip";
    case ZIP_ER_NOZIP:
        return "это не zip-архив";
    case ZIP_ER_INCONS:
        return "оглавление архива противоречит его содержимому";
    case ZIP_ER_REMOVE:
        return "не удалось удалить файл";
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
        return "архив защищён паролем";
    case ZIP_ER_RDONLY:
        return "архив открыт только для чтения";
    case ZIP_ER_OPNOTSUPP:
        return "такое действие с архивом не поддерживается";
    case ZIP_ER_INUSE:
        return "архив ещё занят";
    case ZIP_ER_CANCELLED:
        return "чтение отменено";
#ifdef ZIP_ER_DATA_LENGTH
    case ZIP_ER_DATA_LENGTH:
        return "длина данных не та, что указана в архиве";
#endif
#ifdef ZIP_ER_NOT_ALLOWED
    case ZIP_ER_NOT_ALLOWED:
        return "такое действие не разрешено";
#endif
    default:
        return "неизвестная ошибка libzip (код " + std::to_string(zipError) + ")";
    }
}

namespace {

// 16 << 20 bytes, 16 MiB: below this, SQLite counts as holding little.
constexpr sqlite3_int64 kLittleMemory = 16 << 20;

} // namespace

// The low byte of an extended code is its primary code. Example: `SQLITE_IOERR_READ`, 266, gives
// 266 & 0xFF = 10, `SQLITE_IOERR`, "ошибка чтения". The default case shows the full code as given.
std::string SqliteReason(int sqliteResult)
{
    switch (sqliteResult & 0xFF) { // the primary code: extended codes add detail only
    case SQLITE_NOTADB:
        return "это не база данных SQLite";
    case SQLITE_CORRUPT:
        return "база данных повреждена";
    case SQLITE_ERROR:
        return "в ней нет таблиц или столбцов, которые есть у Anki";
    case SQLITE_NOMEM:
        // SQLite says so too of a damaged file that asks it for an allocation past any size,
        // holding little itself: memory ran out when it holds much or has reached a limit set
        // on its heap.
        if (sqlite3_memory_used() < kLittleMemory && sqlite3_hard_heap_limit64(-1) == 0) {
            return "база данных повреждена";
        }
        throw std::bad_alloc();
    case SQLITE_INTERRUPT:
        return "чтение остановлено: оно заняло слишком много шагов";
    case SQLITE_TOOBIG:
        return "запись в ней слишком велика";
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
        return "ошибка чтения";
    default:
        return "ошибка SQLite (код " + std::to_string(sqliteResult) + ")";
    }
}

// `ZSTD_getErrorCode` turns a zstd function's result into its error enum. A failed allocation is
// thrown as `std::bad_alloc`, and any other unlisted code is shown by number.
std::string ZstdReason(std::size_t zstdResult)
{
    switch (ZSTD_getErrorCode(zstdResult)) {
    case ZSTD_error_prefix_unknown:
        return "это не данные zstd";
    case ZSTD_error_corruption_detected:
    case ZSTD_error_literals_headerWrong:
        return "данные испорчены";
    case ZSTD_error_checksum_wrong:
        return "контрольная сумма не сходится";
    case ZSTD_error_version_unsupported:
    case ZSTD_error_frameParameter_unsupported:
        return "такой вид сжатия не поддерживается";
    case ZSTD_error_frameParameter_windowTooLarge:
        return "окно сжатия больше допустимого";
    case ZSTD_error_srcSize_wrong:
        return "данные оборваны";
    case ZSTD_error_memory_allocation:
        throw std::bad_alloc();
    default:
        return "ошибка zstd (код " + std::to_string(ZSTD_getErrorCode(zstdResult)) + ")";
    }
}

} // namespace reading
