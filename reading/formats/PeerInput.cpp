// SPDX-License-Identifier: MIT
#include "PeerInput.h"

#include "AnkiDatabase.h"
#include "AnkiReader.h"
#include "KvtmlReader.h"
#include "OdsReader.h"
#include "OutputBudget.h"
#include "PeerFileError.h"
#include "PrivateFile.h"
#include "XlsxReader.h"
#include "ZipArchive.h"
#include "ZstdData.h"

#include <algorithm>
#include <optional>

namespace reading {
namespace {

constexpr std::string_view kCompoundFile("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
constexpr std::string_view kSpreadsheetType = "application/vnd.oasis.opendocument.spreadsheet";

// Office keeps both an old binary workbook and a password-protected new one in a compound file;
// the encrypted one holds a stream of this name (in UTF-16).
bool holdsEncryptedPackage(std::string_view bytes)
{
    const std::string_view name("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0", 32);
    return bytes.find(name) != std::string_view::npos;
}

std::size_t mediaFiles(const ZipArchive& archive)
{
    // A package keeps its media as members named 0, 1, 2...
    const std::vector<std::string> names = archive.Names();
    return static_cast<std::size_t>(std::count_if(names.begin(), names.end(), [](const auto& n) {
        return !n.empty() &&
               std::all_of(n.begin(), n.end(), [](char c) { return c >= '0' && c <= '9'; });
    }));
}

// The collection goes to a private file as it unpacks, for SQLite to read its pages from there:
// neither the package nor the collection is held in memory while the notes are read.
PrivateFile unpackCollection(ZipArchive& archive)
{
    PrivateFile collection;
    const bool packed = archive.Has("collection.anki21b");
    ZipArchive::Member member =
        archive.Open(packed                             ? "collection.anki21b"
                     : archive.Has("collection.anki21") ? "collection.anki21"
                                                        : "collection.anki2");
    std::optional<ZstdStream> unpacking;
    if (packed) {
        unpacking.emplace();
    }
    const auto write = [&](std::string_view piece) {
        collection.Append(piece);
    };
    for (std::string_view piece = member.Next(); !piece.empty(); piece = member.Next()) {
        if (unpacking) {
            // The zstd stream's own bytes are charged to the archive as they unpack from it,
            // and what they unpack to within a bound of its own: a stored package of 723 MB
            // holds a collection of 976 MB, each within the bound but not their sum.
            unpacking->Feed(piece, write, archive.Bound());
        } else {
            write(piece);
        }
    }
    if (unpacking) {
        unpacking->Finish();
    }
    return collection;
}

std::unique_ptr<RecordSource> openAnki(std::unique_ptr<ZipArchive> archive,
                                       const PeerOptions& options, OutputBudget budget)
{
    const std::size_t media = mediaFiles(*archive);
    PrivateFile collection = unpackCollection(*archive);
    archive.reset(); // the package's bytes are not needed once the collection is out
    if (!AnkiDatabase::LooksLikeSqlite(collection.Start())) {
        throw PeerFileError("коллекция в пакете Anki — не база данных SQLite");
    }
    return std::make_unique<AnkiReader>(std::move(collection), options.deck, options.firstColumn,
                                        media, budget);
}

std::unique_ptr<RecordSource> openZip(std::string& bytes, const PeerOptions& options,
                                      OutputBudget budget)
{
    auto archive = std::make_unique<ZipArchive>(std::move(bytes));
    std::string().swap(bytes); // assigning an empty string would keep the buffer
    const std::size_t taken =
        static_cast<std::size_t>(std::max(options.firstColumn, options.secondColumn));
    if (archive->Has("collection.anki21b") || archive->Has("collection.anki21") ||
        archive->Has("collection.anki2")) {
        return openAnki(std::move(archive), options, budget);
    }
    if (archive->Has("xl/workbook.xml")) {
        return std::make_unique<XlsxReader>(std::move(archive), SheetChoice(options.sheet), taken,
                                            budget);
    }
    if (archive->Has("mimetype") || archive->Has("content.xml")) {
        const std::string type = archive->Has("mimetype") ? archive->Read("mimetype") : "";
        if (!type.empty() && type != kSpreadsheetType) {
            throw PeerFileError("это документ OpenDocument, но не таблица (" + type +
                                "): сохраните слова в таблице .ods, .xlsx или CSV");
        }
        if (OdsReader::Encrypted(*archive)) {
            throw PeerFileError("таблица защищена паролем: откройте её, снимите пароль и "
                                "сохраните как .ods, .xlsx или CSV");
        }
        if (!archive->Has("content.xml")) {
            throw PeerFileError("таблица .ods повреждена: в ней нет content.xml");
        }
        return std::make_unique<OdsReader>(std::move(archive), SheetChoice(options.sheet), taken,
                                           budget);
    }
    if (archive->Has("meta") || archive->Has("media")) {
        throw PeerFileError("пакет Anki неизвестной версии: в нём нет collection.anki21b, "
                            "collection.anki21 или collection.anki2");
    }
    throw PeerFileError("zip-архив, но не таблица .ods или .xlsx и не пакет Anki .apkg или "
                        ".colpkg");
}

} // namespace

std::unique_ptr<RecordSource> OpenPeerFile(std::string& bytes, const PeerOptions& options)
{
    const OutputBudget budget(bytes.size());
    if (bytes.starts_with(kCompoundFile)) {
        if (holdsEncryptedPackage(bytes)) {
            throw PeerFileError("книга защищена паролем: откройте её, снимите пароль и "
                                "сохраните как .ods, .xlsx или CSV");
        }
        throw PeerFileError("это книга Excel старого формата (.xls) или другой двоичный файл "
                            "Microsoft Office: сохраните её как .ods, .xlsx или CSV");
    }
    if (ZipArchive::LooksLikeZip(bytes)) {
        return openZip(bytes, options, budget);
    }
    if (AnkiDatabase::LooksLikeSqlite(bytes)) {
        PrivateFile collection;
        collection.Append(bytes);
        std::string().swap(bytes);
        return std::make_unique<AnkiReader>(std::move(collection), options.deck,
                                            options.firstColumn, 0, budget);
    }
    if (KvtmlReader::IsKvtml(bytes)) {
        auto reader =
            std::make_unique<KvtmlReader>(bytes, options.firstColumn, options.secondColumn, budget);
        std::string().swap(bytes);
        return reader;
    }
    return nullptr;
}

} // namespace reading
