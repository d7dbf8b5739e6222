// SPDX-License-Identifier: MIT
#pragma once

#include "PrivateFile.h"
#include "RecordSource.h"
#include "SheetChoice.h"
#include "SheetRows.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace reading {

// The rows of one sheet of an old Excel workbook (.xls, BIFF8 or BIFF5), read by FreeXL. FreeXL
// gives each cell's type but not its number format: a number is shown in the general form and a
// date as the short date (дд.мм.гггг), with one warning that the sheet may show them otherwise;
// nor does it read formulas, so an empty side from one is warned about once too.
class XlsReader : public RecordSource {
public:
    // Takes the bytes (they go to a private file, for FreeXL reads only files).
    XlsReader(std::string& bytes, const SheetChoice& sheet, std::size_t columnsTaken,
              OutputBudget budget);

    bool Next(PeerRecord& record, std::vector<findings::Diagnostic>& problems) override;
    std::string Place(std::size_t offset) const override;
    std::optional<std::string> Sheet() const override { return sheetName_; }
    ListForm Form() const override { return ListForm::Workbook; }

    // Whether a compound file holds a workbook stream ("Workbook", or "Book" of BIFF5).
    static bool HoldsWorkbook(std::string_view bytes);

private:
    std::u16string cellText(unsigned row, unsigned short column);

    // Closed also when the constructor throws after FreeXL opened the workbook.
    struct Closer {
        void operator()(const void* handle) const;
    };
    PrivateFile file_;
    std::unique_ptr<const void, Closer> handle_;
    std::string sheetName_;
    SheetRows rows_;
    std::size_t taken_;
    unsigned rowCount_ = 0;
    unsigned short columnCount_ = 0;
    unsigned nextRow_ = 0;
    // Each said once, at its first cell: a number or a date taken, whose format is unknown, and
    // an empty side, where a formula's value may be.
    bool formatWarned_ = false;
    bool formulaWarned_ = false;
    std::vector<findings::Diagnostic> warnings_; // not yet given
};

} // namespace reading
