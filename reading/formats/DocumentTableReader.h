// SPDX-License-Identifier: MIT
#pragma once

#include "RecordSource.h"
#include "SheetRows.h"
#include "XmlStream.h"
#include "ZipArchive.h"

#include <memory>
#include <optional>
#include <string>

namespace reading {

// The first table of at least two columns in a text document (.odt of Writer, .docx of Word),
// read from its body as it unpacks: each row a record, each cell a field whose paragraphs are
// its lines. Rows and their text are bounded as a sheet's are. A table inside a cell is part of
// that cell's text. Throws PeerFileError, also for a document without such a table.
class DocumentTableReader : public RecordSource, private XmlHandler {
public:
    enum class Kind { OpenDocument, Word };

    DocumentTableReader(std::unique_ptr<ZipArchive> archive, Kind kind, std::size_t columnsTaken,
                        OutputBudget budget);

    bool Next(PeerRecord& record, std::vector<findings::Diagnostic>& problems) override;
    std::string Place(std::size_t offset) const override;
    ListForm Form() const override { return ListForm::Document; }

    // The member that holds a document's body.
    static const char* Body(Kind kind);

private:
    void Start(std::string_view ns, std::string_view name, const char** attributes) override;
    void End(std::string_view ns, std::string_view name) override;
    void Text(std::string_view text) override;

    // What an element is, whichever of the two vocabularies names it.
    enum class Part {
        Other,
        Table,
        Row,
        Cell,
        Paragraph,
        RunText, // Word's text of a run
        Space,   // OpenDocument's spaces
        Tab,
        Break,
        Span,
        Skipped
    };
    Part part(std::string_view ns, std::string_view name) const;

    void beginCell(const char** attributes);
    void endCell();

    std::unique_ptr<ZipArchive> archive_;
    Kind kind_;
    ZipArchive::Member body_;
    XmlStream xml_;
    std::size_t taken_;
    OutputBudget budget_;
    std::optional<SheetRows> rows_; // the table being read; its rows wait until it has two columns
    bool ended_ = false;

    std::size_t tables_ = 0; // top-level tables met
    std::size_t depth_ = 0;  // tables open, a table in a cell counting twice
    bool chosen_ = false;    // the table being read has a row of two cells or more
    std::uint64_t row_ = 0;
    std::uint64_t column_ = 1;
    std::uint64_t span_ = 1; // columns the cell covers
    bool inCell_ = false;
    bool inText_ = false; // a run's text (Word), a paragraph (OpenDocument)
    std::size_t paragraphs_ = 0;
    std::size_t skipDepth_ = 0; // inside notes, comments, deleted text, a fallback's copy
    bool rawSpace_ = false;
    std::string cell_; // UTF-8
};

} // namespace reading
