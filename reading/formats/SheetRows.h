// SPDX-License-Identifier: MIT
#pragma once

#include "OutputBudget.h"
#include "RecordSource.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

namespace reading {

// A sheet's rows as records, one field a cell from column A: a row ends at its last cell with
// text, gets empty cells up to the columns the card takes, and only one cell past them (enough to
// see that there are more). Empty rows are no records. Rows and cells a sheet repeats count as
// many times, within a sheet's size (1 048 576 rows, 16 384 columns), and each row's text, as
// many times as it repeats, is charged to the budget as the row ends. Throws PeerFileError.
class SheetRows {
public:
    SheetRows(std::size_t columnsTaken, OutputBudget budget);

    // Rows and columns count from 1.
    void BeginRow(std::uint64_t row, std::uint64_t repeat = 1);
    void Cell(std::uint64_t column, std::u16string text, std::uint64_t repeat = 1);
    void EndRow();
    // The row being read took a cell's text from a workbook's shared strings, which a small file
    // can name again and again: a refusal names them.
    void SharedText() { shared_ = true; }

    // Whether a cell in this column can reach a record; a reader need not gather the others.
    bool Keeps(std::uint64_t column) const { return column >= 1 && column <= kept_; }
    // Whether a card takes a cell of this column as a side.
    bool Takes(std::uint64_t column) const { return column >= 1 && column < kept_; }

    // The next finished row, or false.
    bool Pop(PeerRecord& record);
    // Finished rows hold so much text that a reader should let them be taken before it reads
    // on: a few bytes of XML can name a long shared string in every cell.
    bool Full() const { return pendingBytes_ >= kPendingBytes; }

    static constexpr std::uint64_t kRows = 1048576;
    static constexpr std::uint64_t kColumns = 16384;

private:
    struct Pending {
        PeerRecord record;
        std::uint64_t row;
        std::uint64_t repeat;
        std::uint64_t bytes;
    };

    std::size_t kept_; // fields a record keeps
    OutputBudget budget_;
    bool shared_ = false;
    bool columnsRepeated_ = false;
    std::uint64_t row_ = 0;
    std::uint64_t repeat_ = 1;
    PeerRecord current_;
    std::size_t lastText_ = 0; // fields up to the last with text
    std::deque<Pending> pending_;
    std::uint64_t pendingBytes_ = 0; // their text, each row once
    static constexpr std::uint64_t kPendingBytes = 1 << 20;
};

// Throws the refusal of a formula whose value the file does not hold (a program wrote the
// formula without computing it): a spreadsheet gives it once it opens and saves the file.
[[noreturn]] void RefuseFormulaWithoutValue(std::uint64_t column, std::uint64_t row);

// A column's letters, as a sheet names it: 1 is A, 27 is AA.
std::string ColumnLetters(std::uint64_t column);

// Where a record's offset (as MakePlace codes it) lies in a sheet, as a person finds it there:
// "лист «Слова», ячейка B2", or the row alone where no field is named; empty before any row.
std::string SheetPlace(const std::string& sheetName, std::size_t offset);

} // namespace reading
