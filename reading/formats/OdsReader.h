// SPDX-License-Identifier: MIT
#pragma once

#include "RecordSource.h"
#include "SheetChoice.h"
#include "SheetRows.h"
#include "XmlStream.h"
#include "ZipArchive.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace reading {

// The rows of one sheet of an OpenDocument spreadsheet (.ods), read from its content.xml as it
// unpacks. A cell is the text it shows: its paragraphs joined by line breaks.
class OdsReader : public RecordSource, private XmlHandler {
public:
    OdsReader(std::unique_ptr<ZipArchive> archive, SheetChoice sheet, std::size_t columnsTaken,
              OutputBudget budget);

    bool Next(PeerRecord& record, std::vector<findings::Diagnostic>& problems) override;
    std::string Place(std::size_t offset) const override;
    std::optional<std::string> Sheet() const override { return sheetName_; }
    ListForm Form() const override { return ListForm::Workbook; }

    // Whether the manifest says the document's parts are encrypted (a password).
    static bool Encrypted(ZipArchive& archive);

private:
    void Start(std::string_view ns, std::string_view name, const char** attributes) override;
    void End(std::string_view ns, std::string_view name) override;
    void Text(std::string_view text) override;
    void append(std::uint64_t count, char c); // within the longest cell

    std::unique_ptr<ZipArchive> archive_;
    ZipArchive::Member content_;
    XmlStream xml_;
    SheetChoice choice_;
    SheetRows rows_;
    bool ended_ = false;
    bool lastFed_ = false; // the last piece of content.xml went to the parser

    std::vector<std::string> sheets_;
    std::string sheetName_;
    bool found_ = false;
    bool inSheet_ = false;
    bool sheetDone_ = false;
    std::uint64_t nextRow_ = 1;
    std::uint64_t row_ = 0; // the first of the rows being read
    std::uint64_t column_ = 1;
    std::uint64_t cellRepeat_ = 1;
    bool inCell_ = false;
    std::size_t paragraphs_ = 0;
    std::size_t paragraphDepth_ = 0;
    std::size_t skipDepth_ = 0; // inside a comment or a shape, whose text is not the cell's
    std::string cell_;          // UTF-8
};

} // namespace reading
