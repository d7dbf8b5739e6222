// SPDX-License-Identifier: MIT
#pragma once

#include "RecordSource.h"
#include "SheetChoice.h"
#include "SheetRows.h"
#include "XlsxStyles.h"
#include "XmlStream.h"
#include "ZipArchive.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace reading {

// The rows of one sheet of an Office Open XML workbook (.xlsx), its sheet read as it unpacks.
// A cell is its shared or inline string, else its value as its number format shows it.
class XlsxReader : public RecordSource, private XmlHandler {
public:
    XlsxReader(std::unique_ptr<ZipArchive> archive, const SheetChoice& sheet,
               std::size_t columnsTaken, OutputBudget budget);

    bool Next(PeerRecord& record, std::vector<findings::Diagnostic>& problems) override;
    std::string Place(std::size_t offset) const override;
    std::optional<std::string> Sheet() const override { return sheetName_; }
    ListForm Form() const override { return ListForm::Workbook; }

private:
    // What a cell's t attribute makes of its value.
    enum class CellType { Shared, Boolean, Number, Date, String, Text };
    static CellType cellType(const char* type);

    void Start(std::string_view ns, std::string_view name, const char** attributes) override;
    void End(std::string_view ns, std::string_view name) override;
    void Text(std::string_view text) override;

    void readSharedStrings(const std::string& member);
    std::u16string cellText();
    std::string shownNumber() const;
    std::string shownDate() const;
    std::string shown(double value, const XlsxNumberFormat& format) const;
    std::string cellName() const;

    std::unique_ptr<ZipArchive> archive_;
    std::string sheetName_;
    // The shared strings in one buffer (UTF-8, escapes decoded): a sheet of 100 000 rows may
    // share 200 000 of them.
    std::string shared_;
    std::vector<std::uint32_t> sharedEnds_;
    std::optional<ZipArchive::Member> sheet_;
    XmlStream xml_;
    SheetRows rows_;
    std::size_t taken_;
    XlsxStyles styles_;
    bool date1904_ = false;
    bool ended_ = false;

    std::uint64_t row_ = 0;
    std::uint64_t column_ = 0;
    CellType type_ = CellType::Number;
    std::uint64_t style_ = 0;
    bool formula_ = false;  // the cell has an <f>
    bool valued_ = false;   // and a <v>
    bool inValue_ = false;  // <v>
    bool inInline_ = false; // <is>
    bool inText_ = false;   // <t> of an inline string
    std::size_t phonetic_ = 0;
    std::string value_;
};

// Text with the _xHHHH_ escapes of Office Open XML strings decoded.
std::string DecodeXlsxEscapes(std::string_view text);

} // namespace reading
