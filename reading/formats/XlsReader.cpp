// SPDX-License-Identifier: MIT
#include "XlsReader.h"

#include "FreexlProbe.h"
#include "PeerFileError.h"
#include "XlsxNumberFormat.h"
#include "findings/TerminalText.h"
#include "services/TextDecoding.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <freexl.h>

namespace reading {
namespace {

// FreeXL's reasons, in Russian, for a person who can only open the file and save it again.
std::string freexlReason(int code)
{
    // Each group of FreeXL codes becomes one phrase for refuse's message. An unlisted code keeps
    // its number, so the message still tells which failure it was.
    switch (code) {
    case FREEXL_INSUFFICIENT_MEMORY:
        return "её лист больше, чем FreeXL берётся прочитать, или не хватило памяти";
    case FREEXL_INVALID_CFBF_HEADER:
    case FREEXL_CFBF_READ_ERROR:
    case FREEXL_CFBF_SEEK_ERROR:
    case FREEXL_CFBF_INVALID_SIGNATURE:
    case FREEXL_CFBF_INVALID_SECTOR_SIZE:
    case FREEXL_CFBF_EMPTY_FAT_CHAIN:
    case FREEXL_CFBF_ILLEGAL_FAT_ENTRY:
    case FREEXL_INVALID_MINI_STREAM:
    case FREEXL_CFBF_ILLEGAL_MINI_FAT_ENTRY:
        return "файл повреждён: его разделы не читаются";
    case FREEXL_BIFF_INVALID_BOF:
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
        return "в файле нет книги, которую FreeXL читает (BIFF5 или BIFF8): возможно, это другой "
               "файл Microsoft Office";
    case FREEXL_BIFF_INVALID_SST:
    case FREEXL_BIFF_ILLEGAL_SST_INDEX:
        return "таблица строк книги повреждена";
    case FREEXL_INVALID_CHARACTER:
    case FREEXL_UNSUPPORTED_CHARSET:
        return "текст книги не в той кодировке, что она объявляет";
    case FREEXL_ILLEGAL_CELL_ROW_COL:
    case FREEXL_ILLEGAL_RK_VALUE:
        return "ячейка книги повреждена";
    case FREEXL_CRAFTED_FILE:
        return "файл сильно повреждён (возможно, нарочно)";
    default:
        return "ошибка FreeXL (код " + std::to_string(code) + ")";
    }
}

[[noreturn]] void refuse(int code)
{
    // Every FreeXL failure ends here with the same advice to save the file in another format.
    // Because it is [[noreturn]], a switch can call it without a break.
    throw PeerFileError(
        "книга Excel старого формата (.xls) не читается: " + freexlReason(code) +
        ": откройте её в Excel или LibreOffice и сохраните как .ods, .xlsx или CSV");
}

// FreeXL gives a date as "YYYY-MM-DD", a time as "HH:MM:SS" and both with a space between; the
// day count of the 1900 date system is made of it again for the shared date rendering.
std::optional<double> daysOf(std::string_view text, unsigned char type)
{
    int year = 0;
    unsigned month = 0;
    unsigned day = 0;
    unsigned hour = 0;
    unsigned minute = 0;
    unsigned second = 0;
    const std::string copy(text);
    double days = 0;
    // The date part is read unless the cell is a pure time, and the clock part unless it is a pure
    // date, so a datetime takes both.
    if (type != FREEXL_CELL_TIME) {
        // A text that does not give three numbers returns nullopt, and shownDate then falls back
        // to FreeXL's own text.
        if (std::sscanf(copy.c_str(), "%d-%u-%u", &year, &month, &day) != 3) {
            return std::nullopt;
        }
        using namespace std::chrono;
        const year_month_day date{std::chrono::year(year), std::chrono::month(month),
                                  std::chrono::day(day)};
        // ok() rejects dates that do not exist, such as 31 April.
        if (!date.ok()) {
            return std::nullopt;
        }
        // Day 1 is 1900-01-01, and the system counts a 29 February 1900 that never was.
        const bool beforeMarch1900 = date < year_month_day(1900y / March / 1);
        // Dates before March count from 1899-12-31 and later ones from 1899-12-30, one day earlier
        // for the leap day. 1900-01-01 gives 1, and 1900-03-01 gives 61.
        days = static_cast<double>(
            (sys_days(date) - sys_days(1899y / December / (beforeMarch1900 ? 31 : 30))).count());
    }
    if (type != FREEXL_CELL_DATE) {
        // In a datetime the clock starts after the 10-character date and the space, at index 11. A
        // shorter text gives an empty clock, which fails the scan.
        const std::string clock =
            type == FREEXL_CELL_TIME ? copy : copy.substr(std::min<std::size_t>(copy.size(), 11));
        if (std::sscanf(clock.c_str(), "%u:%u:%u", &hour, &minute, &second) != 3 || hour > 23 ||
            minute > 59 || second > 59) {
            return std::nullopt;
        }
        // The time adds a fraction of a day: 12:00:00 adds 0.5.
        days += (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
    }
    return days;
}

// The short date and time of a sheet in Russia, as the built-in formats a workbook gives them.
std::string shownDate(const char* text, unsigned char type)
{
    // The cell's type chooses built-in id 14 (short date), 21 (h:mm:ss) or 22 (date with h:mm).
    const unsigned id = type == FREEXL_CELL_DATE ? 14 : type == FREEXL_CELL_TIME ? 21 : 22;
    if (const std::optional<double> days = daysOf(text, type)) {
        if (std::optional<std::string> shown =
                XlsxNumberFormat(*XlsxNumberFormat::BuiltIn(id)).Show(*days, false)) {
            return *std::move(shown);
        }
    }
    // When the text cannot be turned back into a day count, or the format cannot render it,
    // FreeXL's text is shown as given.
    return text;
}

// A compound file's little-endian numbers; all ones past its end, which ends the walks below.
std::uint32_t word(std::string_view bytes, std::size_t at, std::size_t size)
{
    // A read that would run past the end gives all ones. The chain walks take that as their end,
    // and the name check takes it as no entry.
    if (at > bytes.size() || bytes.size() - at < size) {
        return 0xFFFFFFFF;
    }
    std::uint32_t value = 0;
    // Bytes are combined from the highest address down, so the bytes 0x09 0x00 at 0x1E read as 9.
    for (std::size_t i = size; i-- > 0;) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

// FreeXL reads a directory entry's name as long as the entry says, past the 64 bytes an entry
// has: every entry of the directory is looked at here first, through the allocation table.
bool directoryNamesFit(std::string_view bytes)
{
    const std::uint32_t shift = word(bytes, 0x1E, 2);
    // Only 512-byte sectors (shift 9) and 4096-byte sectors (shift 12) are walked here.
    if (shift != 9 && shift != 12) {
        return true; // FreeXL refuses such a header itself
    }
    const std::size_t sectorSize = std::size_t{1} << shift;
    const std::size_t perSector = sectorSize / 4;
    const auto sectorAt = [&](std::uint32_t sector) {
        // The header fills the first sector-sized block, so sector s lies at (s + 1) << shift.
        return (std::size_t{sector} + 1) << shift;
    };
    // The allocation table's own sectors: 109 named in the header, the rest in a chain.
    std::vector<std::uint32_t> tableSectors;
    const std::uint32_t tables = word(bytes, 0x2C, 4);
    // The header's own list is read first, stopping at the table count read at 0x2C.
    for (std::size_t i = 0; i < 109 && tableSectors.size() < tables; ++i) {
        tableSectors.push_back(word(bytes, 0x4C + 4 * i, 4));
    }
    // This is one more than the sectors the file can hold. Each walk stops after that many steps,
    // so a chain that loops cannot run forever.
    const std::size_t sectors = bytes.size() / sectorSize + 1;
    for (std::uint32_t more = word(bytes, 0x44, 4), steps = 0;
         more < 0xFFFFFFFA && tableSectors.size() < tables && steps < sectors; ++steps) {
        // A chain sector holds table sector numbers in all but its last word, and that last word
        // names the next chain sector.
        for (std::size_t i = 0; i + 1 < perSector && tableSectors.size() < tables; ++i) {
            tableSectors.push_back(word(bytes, sectorAt(more) + 4 * i, 4));
        }
        more = word(bytes, sectorAt(more) + sectorSize - 4, 4);
    }
    // Sector n's successor is word n % perSector of table sector n / perSector. A sector beyond
    // the known tables ends the chain.
    const auto next = [&](std::uint32_t sector) -> std::uint32_t {
        const std::size_t table = sector / perSector;
        if (table >= tableSectors.size()) {
            return 0xFFFFFFFF;
        }
        return word(bytes, sectorAt(tableSectors[table]) + 4 * (sector % perSector), 4);
    };
    std::size_t steps = 0;
    // Walks the directory's sector chain from the start sector read at 0x30, stopping at values
    // from 0xFFFFFFFA up.
    for (std::uint32_t sector = word(bytes, 0x30, 4); sector < 0xFFFFFFFA && steps < sectors;
         sector = next(sector), ++steps) {
        // Entries are 128 bytes apart, with a two-byte name length at byte 64. Any length above 64
        // refuses the file before FreeXL reads it.
        for (std::size_t entry = 0; entry < sectorSize; entry += 128) {
            const std::uint32_t nameSize = word(bytes, sectorAt(sector) + entry + 64, 2);
            if (nameSize != 0xFFFFFFFF && nameSize > 64) {
                return false;
            }
        }
    }
    return true;
}

// What opening a workbook may cost FreeXL: a fixed base and a multiple of the file, as for every
// reader (it keeps 16 bytes for each cell its sheets declare, and every string).
constexpr std::uint64_t kFreexlBase = std::uint64_t{64} << 20;
// A 1 MiB file may thus cost FreeXL 64 MiB plus 64 MiB.
constexpr std::uint64_t kFreexlPerByte = 64;

} // namespace

bool XlsReader::HoldsWorkbook(std::string_view bytes)
{
    // A stream's name is in UTF-16 in the compound file's directory, which ends it with a NUL.
    const std::string_view workbook("W\0o\0r\0k\0b\0o\0o\0k\0\0\0", 18);
    // The whole file is searched, not only its directory, so these bytes anywhere count as a
    // workbook stream.
    const std::string_view book("B\0o\0o\0k\0\0\0", 10);
    return bytes.find(workbook) != std::string_view::npos ||
           bytes.find(book) != std::string_view::npos;
}

XlsReader::XlsReader(std::string& bytes, const SheetChoice& sheet, std::size_t columnsTaken,
                     OutputBudget budget)
    : rows_(columnsTaken, budget), taken_(columnsTaken)
{
    // The directory is checked on the raw bytes before FreeXL is given the file.
    if (!directoryNamesFit(bytes)) {
        refuse(FREEXL_CRAFTED_FILE);
    }
    file_.Append(bytes);
    const std::uint64_t size = bytes.size();
    // Swapping with an empty string releases the caller's buffer now that the private file holds
    // the bytes.
    std::string().swap(bytes);
    // FreeXL opens files by path, so the private file is reached through its descriptor's entry in
    // /proc.
    const std::string path = "/proc/self/fd/" + std::to_string(file_.Descriptor());
    // The probe is given a memory bound of the base plus 64 bytes per file byte. Only Opened lets
    // the real open go ahead.
    switch (ProbeFreexlOpen(path, kFreexlBase + kFreexlPerByte * size)) {
    case FreexlProbe::Opened:
        break;
    case FreexlProbe::Damaged:
        refuse(FREEXL_CRAFTED_FILE);
    case FreexlProbe::TooBig:
        throw PeerFileError("книга Excel старого формата (.xls) объявляет больше ячеек, чем может "
                            "быть в файле такого размера: она повреждена или сделана нарочно; "
                            "откройте её в Excel или LibreOffice и сохраните как .ods, .xlsx или "
                            "CSV");
    }
    const void* handle = nullptr;
    const int opened = freexl_open(path.c_str(), &handle);
    handle_.reset(handle); // to be closed even when the opening failed
    if (opened != FREEXL_OK) {
        refuse(opened);
    }
    unsigned password = 0;
    // If the info query fails, the workbook is taken as unprotected.
    if (freexl_get_info(handle_.get(), FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK &&
        password == FREEXL_BIFF_OBFUSCATED) {
        throw PeerFileError("книга защищена паролем: откройте её, снимите пароль и "
                            "сохраните как .ods, .xlsx или CSV");
    }
    unsigned sheets = 0;
    // A failed query leaves sheets at 0, so no sheet matches and Missing refuses.
    freexl_get_info(handle_.get(), FREEXL_BIFF_SHEET_COUNT, &sheets);
    std::vector<std::string> names;
    // Sheet indexes are passed to FreeXL as unsigned short, hence the 0xFFFF bound.
    for (unsigned i = 0; i < sheets && i < 0xFFFF; ++i) {
        const char* name = nullptr;
        freexl_get_worksheet_name(handle_.get(), static_cast<unsigned short>(i), &name);
        names.emplace_back(name != nullptr ? name : "");
        // The first sheet that matches and can be selected is read. Its dimensions bound the rows
        // and columns Next asks for, and return skips Missing.
        if (sheetName_.empty() && sheet.Matches(i + 1, names.back()) &&
            freexl_select_active_worksheet(handle_.get(), static_cast<unsigned short>(i)) ==
                FREEXL_OK) {
            sheetName_ = names.back();
            if (const int sized =
                    freexl_worksheet_dimensions(handle_.get(), &rowCount_, &columnCount_);
                sized != FREEXL_OK) {
                refuse(sized);
            }
            return;
        }
    }
    // Reached only when no sheet was chosen. Missing throws, naming every sheet listed.
    sheet.Missing(names);
}

void XlsReader::Closer::operator()(const void* handle) const
{
    freexl_close(handle);
}

bool XlsReader::Next(PeerRecord& record, std::vector<findings::Diagnostic>& problems)
{
    // Rows are read until one yields a record. Empty rows give none, and rows here always have the
    // default repeat.
    while (!rows_.Pop(record)) {
        if (nextRow_ >= rowCount_) {
            return false;
        }
        // Only the columns a card takes and one past them are asked: a row's length is seen.
        const unsigned row = nextRow_++;
        // With 3 columns taken and 10 in the sheet, 4 are read. The 0xFFFF bound keeps the count
        // within unsigned short.
        const auto columns = static_cast<unsigned short>(
            std::min<std::size_t>(columnCount_, std::min<std::size_t>(taken_ + 1, 0xFFFF)));
        // FreeXL counts rows from 0, and SheetRows counts them from 1.
        rows_.BeginRow(row + 1);
        std::optional<unsigned short> emptyTaken;
        bool textTaken = false;
        for (unsigned short column = 0; column < columns; ++column) {
            std::u16string text = cellText(row, column);
            if (column < taken_) {
                textTaken = textTaken || !text.empty();
                if (text.empty() && !emptyTaken) {
                    emptyTaken = column;
                }
            }
            rows_.Cell(column + 1u, std::move(text));
        }
        rows_.EndRow();
        // A row with text in one taken column and an empty one among them is where a formula's
        // value may be missing. The warning is given once, at the first empty taken column.
        if (textTaken && emptyTaken && !formulaWarned_) {
            formulaWarned_ = true;
            warnings_.push_back(
                {PlaceOffset(row + 1, *emptyTaken), findings::Severity::Warning,
                 "FreeXL не читает формулы .xls: если в этой ячейке формула, её значения здесь "
                 "нет; сохраните книгу как .ods или .xlsx"});
        }
    }
    // Warnings gathered while reading are handed over with the record returned, so each reaches
    // problems once.
    problems.insert(problems.end(), warnings_.begin(), warnings_.end());
    warnings_.clear();
    return true;
}

std::string XlsReader::Place(std::size_t offset) const
{
    return SheetPlace(sheetName_, offset);
}

std::u16string XlsReader::cellText(unsigned row, unsigned short column)
{
    FreeXL_CellValue value{};
    // Any failed read refuses the whole file rather than leave the cell empty.
    if (const int read = freexl_get_cell_value(handle_.get(), row, column, &value);
        read != FREEXL_OK) {
        refuse(read);
    }
    std::string text;
    switch (value.type) {
    case FREEXL_CELL_INT:
        text = std::to_string(value.value.int_value);
        break;
    case FREEXL_CELL_DOUBLE:
        text = XlsxNumberFormat::General(value.value.double_value);
        break;
    case FREEXL_CELL_SST_TEXT:
        // A shared string marks the row, so a budget refusal names shared strings. Text returns
        // before the format warning.
        rows_.SharedText();
        [[fallthrough]];
    case FREEXL_CELL_TEXT:
        return value.value.text_value != nullptr ? services::FromUtf8(value.value.text_value)
                                                 : std::u16string();
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        text = value.value.text_value != nullptr ? shownDate(value.value.text_value, value.type)
                                                 : std::string();
        break;
    // Other types, such as an empty cell, give no text.
    default:
        return {};
    }
    // Only numbers and dates reach this point. The warning comes at the first one in a taken
    // column and quotes how it was rendered.
    if (!formatWarned_ && column < taken_) {
        formatWarned_ = true;
        const std::u16string shown = services::FromUtf8(text);
        warnings_.push_back(findings::Diagnostic{
            PlaceOffset(row + 1, column), findings::Severity::Warning,
            "в книге .xls vuvmake не видит форматов ячеек: числа записаны в общем виде, даты — "
            "как дд.мм.гггг (здесь " +
                findings::QuoteForMessage(shown) +
                "); если лист показывает их иначе, сохраните книгу как .ods или .xlsx"});
    }
    return services::FromUtf8(text);
}

} // namespace reading
