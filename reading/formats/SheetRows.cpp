// SPDX-License-Identifier: MIT
#include "SheetRows.h"

#include "PeerFileError.h"
#include "RecordSource.h"
#include "findings/TerminalText.h"
#include "services/TextDecoding.h"

#include <algorithm>

namespace reading {

// kept_ is one more than the columns taken, so a record can carry one extra cell that shows the
// row goes on past them. With 3 columns taken, cells A to D are kept.
SheetRows::SheetRows(std::size_t columnsTaken, OutputBudget budget)
    : kept_(columnsTaken + 1), budget_(budget)
{}

void SheetRows::BeginRow(std::uint64_t row, std::uint64_t repeat)
{
    row_ = row;
    // A repeat of 0 is read as 1, so every row begun counts at least once.
    repeat_ = std::max<std::uint64_t>(repeat, 1);
    // Each row starts with no fields and cleared flags. The flags only choose the wording of a
    // budget refusal in EndRow.
    current_.fields.clear();
    lastText_ = 0;
    shared_ = false;
    columnsRepeated_ = false;
}

void SheetRows::Cell(std::uint64_t column, std::u16string text, std::uint64_t repeat)
{
    // Empty text and columns past kept_ are dropped before the range check, so they never lengthen
    // the row or raise the refusal below.
    if (text.empty() || column == 0 || column > kept_) {
        return;
    }
    if (column > kColumns || row_ > kRows) {
        throw PeerFileError("ячейка " + ColumnLetters(column) + std::to_string(row_) +
                            " за пределами листа: в листе не больше 1048576 строк и 16384 "
                            "столбцов");
    }
    // last is the one-based column of the final cell the repeat covers, cut at kept_. Column 3
    // repeated 4 times with kept_ 5 gives min(2 + 4, 5) = 5, filling fields 2 to 4.
    const std::size_t last = static_cast<std::size_t>(
        std::min<std::uint64_t>(column - 1 + std::max<std::uint64_t>(repeat, 1), kept_));
    if (current_.fields.size() < last) {
        current_.fields.resize(last);
    }
    // The text is moved into the last of the cells a repeat covers, copied into the others.
    for (auto at = static_cast<std::size_t>(column - 1); at + 1 < last; ++at) {
        current_.fields[at].text = text;
    }
    current_.fields[last - 1].text = std::move(text);
    columnsRepeated_ = columnsRepeated_ || repeat > 1;
    // lastText_ only grows, so a later cell further left never shortens the row.
    lastText_ = std::max(lastText_, last);
}

void SheetRows::EndRow()
{
    // A row with no text yields no record and charges nothing, whatever its repeat.
    if (lastText_ == 0) {
        return;
    }
    // This is checked only for rows with text. Row 1048570 repeated 10 times would end at 1048579,
    // past kRows.
    if (row_ + repeat_ - 1 > kRows) {
        throw PeerFileError("строка " + std::to_string(row_) +
                            " повторяется за пределы листа (1048576 строк)");
    }
    // The row is padded to the columns taken (kept_ - 1) and keeps the extra column only if that
    // column has text. With 3 taken, text only in B gives 3 fields, and text in D gives 4.
    current_.fields.resize(std::max(lastText_, kept_ - 1));
    std::uint64_t bytes = OutputBudget::kPerRecord;
    for (const PeerField& field : current_.fields) {
        bytes += OutputBudget::Bytes(field.text);
    }
    const std::string row = std::to_string(row_);
    // The budget is charged the row's bytes times its repeat. The refusal names the likeliest
    // cause, tested in order: a repeated row, then shared strings, then repeated cells.
    budget_.Charge(bytes, repeat_,
                   repeat_ > 1 ? "повторённые строки (строка " + row + " повторяется " +
                                     std::to_string(repeat_) + " раз)"
                   : shared_
                       ? "общие строки книги, взятые в ячейки снова и снова (строка " + row + ")"
                   : columnsRepeated_ ? "повторённые ячейки (строка " + row + ")"
                                      : "ячейки листа (строка " + row + ")");
    pending_.push_back({std::move(current_), row_, repeat_, bytes});
    // pendingBytes_ counts a repeated row once, as it is queued once; Full compares this sum with
    // kPendingBytes.
    pendingBytes_ += bytes;
    current_ = PeerRecord();
    lastText_ = 0;
}

bool SheetRows::Pop(PeerRecord& record)
{
    if (pending_.empty()) {
        return false;
    }
    Pending& next = pending_.front();
    // A repeated row is copied for all but its last time, which takes the fields themselves.
    if (next.repeat == 1) {
        record.fields = std::move(next.record.fields);
    } else {
        record.fields = next.record.fields;
    }
    // Offsets are coded by PlaceOffset from the row number and the field index, and SheetPlace
    // turns them back into a row or a cell.
    record.offset = PlaceOffset(next.row);
    for (std::size_t i = 0; i < record.fields.size(); ++i) {
        record.fields[i].offset = PlaceOffset(next.row, i);
    }
    // One queue entry serves each repeat in turn with the next row number. It leaves the queue,
    // with its bytes, only after its last repeat.
    ++next.row;
    if (--next.repeat == 0) {
        pendingBytes_ -= next.bytes;
        pending_.pop_front();
    }
    return true;
}

void RefuseFormulaWithoutValue(std::uint64_t column, std::uint64_t row)
{
    throw PeerFileError("в ячейке " + ColumnLetters(column) + std::to_string(row) +
                        " формула без сохранённого значения: откройте файл в программе "
                        "электронных таблиц и сохраните его один раз, тогда значения формул "
                        "запишутся в него");
}

std::string ColumnLetters(std::uint64_t column)
{
    std::string letters;
    // Bijective base 26: decrementing first makes 26 give Z rather than a zero digit. 28 becomes
    // 27, giving B and 1; 1 becomes 0, giving A; the result is AB.
    while (column > 0) {
        --column;
        letters.insert(letters.begin(), static_cast<char>('A' + column % 26));
        column /= 26;
    }
    return letters;
}

std::string SheetPlace(const std::string& sheetName, std::size_t offset)
{
    // A row of 0 marks an offset from before any row was read, which gets no place.
    const std::size_t row = PlaceKey(offset);
    if (row == 0) {
        return {};
    }
    const std::string sheet = "лист " + findings::QuoteForMessage(services::FromUtf8(sheetName));
    const std::size_t field = PlaceField(offset);
    // PlaceField returns npos for an offset that names a row but no field.
    if (field == std::string::npos) {
        return sheet + ", строка " + std::to_string(row);
    }
    return sheet + ", ячейка " + ColumnLetters(field + 1) + std::to_string(row);
}

} // namespace reading
