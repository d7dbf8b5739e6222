// SPDX-License-Identifier: MIT
#include "DocumentTableReader.h"

#include "OdfText.h"
#include "PeerFileError.h"
#include "services/TextDecoding.h"

namespace reading {
namespace {

constexpr std::size_t kLongestCell = 1 << 20;

} // namespace

const char* DocumentTableReader::Body(Kind kind)
{
    return kind == Kind::OpenDocument ? "content.xml" : "word/document.xml";
}

DocumentTableReader::DocumentTableReader(std::unique_ptr<ZipArchive> archive, Kind kind,
                                         std::size_t columnsTaken, OutputBudget budget)
    : archive_(std::move(archive)), kind_(kind), body_(archive_->Open(Body(kind))),
      xml_(*this, Body(kind), kind == Kind::OpenDocument), taken_(columnsTaken), budget_(budget)
{}

bool DocumentTableReader::Next(PeerRecord& record, std::vector<findings::Diagnostic>&)
{
    // The `!chosen_` test comes first so `rows_` is never dereferenced while it may be empty:
    // outside a table, or after an unchosen table was dropped. Rows of the chosen table are popped
    // as the parse yields them. When nothing is left to pop, another piece of the body is fed.
    while (!chosen_ || !rows_->Pop(record)) {
        if (ended_) {
            if (!chosen_) {
                throw PeerFileError("в документе нет таблицы хотя бы из двух столбцов: vuvmake "
                                    "берёт слова из первой такой таблицы; поставьте их в "
                                    "таблицу или сохраните как .ods, .xlsx или CSV");
            }
            return false;
        }
        const std::string_view piece = body_.Next();
        xml_.Feed(piece, piece.empty()); // returns at once once the table is read
        // The parse also counts as ended once the chosen table has closed and stopped the stream.
        // Later calls then only drain `rows_` and return false.
        ended_ = piece.empty() || xml_.Stopped();
    }
    return true;
}

// The offset carries a row key and a zero-based field, and key 0 means no place. The parse stops
// after the chosen table, so `tables_` is that table's ordinal. Example: the third top-level
// table, row 5, field 1 gives "таблица 3, строка 5, ячейка 2".
std::string DocumentTableReader::Place(std::size_t offset) const
{
    const std::size_t row = PlaceKey(offset);
    if (row == 0) {
        return {};
    }
    const std::string where =
        "таблица " + std::to_string(tables_) + ", строка " + std::to_string(row);
    const std::size_t field = PlaceField(offset);
    return field == std::string::npos ? where : where + ", ячейка " + std::to_string(field + 1);
}

// OpenDocument elements match by namespace and name. Word elements match by local name alone, so a
// "p" or "t" of any namespace counts. Only Word's `t` is run text, so text elsewhere in a Word
// paragraph is not taken.
DocumentTableReader::Part DocumentTableReader::part(std::string_view ns,
                                                    std::string_view name) const
{
    if (kind_ == Kind::OpenDocument) {
        if (ns == kOdfTable) {
            return name == "table"                                        ? Part::Table
                   : name == "table-row"                                  ? Part::Row
                   : name == "table-cell" || name == "covered-table-cell" ? Part::Cell
                                                                          : Part::Other;
        }
        if (ns == kOdfText) {
            return name == "p" || name == "h"                    ? Part::Paragraph
                   : name == "s"                                 ? Part::Space
                   : name == "tab"                               ? Part::Tab
                   : name == "line-break"                        ? Part::Break
                   : name == "note" || name == "tracked-changes" ? Part::Skipped
                                                                 : Part::Other;
        }
        return ns == kOdfOffice && name == "annotation" ? Part::Skipped : Part::Other;
    }
    // Word's names, without their prefix. Properties hold tab stops, not tabs; a fallback
    // repeats what its choice shows.
    return name == "tbl"                                          ? Part::Table
           : name == "tr"                                         ? Part::Row
           : name == "tc"                                         ? Part::Cell
           : name == "p"                                          ? Part::Paragraph
           : name == "t"                                          ? Part::RunText
           : name == "tab"                                        ? Part::Tab
           : name == "br" || name == "cr"                         ? Part::Break
           : name == "gridSpan"                                   ? Part::Span
           : name == "pPr" || name == "rPr" || name == "Fallback" ? Part::Skipped
                                                                  : Part::Other;
}

// `skipDepth_` counts every element opened inside a skipped one, so each End pairs with its Start.
// Only rows and cells at `depth_` 1 shape records. A nested table's cells fall through to no
// branch, while its paragraphs still add lines to the enclosing cell.
void DocumentTableReader::Start(std::string_view ns, std::string_view name, const char** attributes)
{
    if (skipDepth_ > 0) {
        ++skipDepth_;
        return;
    }
    const Part what = part(ns, name);
    if (what == Part::Table) {
        // Only an outermost table starts fresh rows, replacing any an unchosen table left. Rows
        // are numbered from 1.
        if (++depth_ == 1) {
            ++tables_;
            rows_.emplace(taken_, budget_);
            row_ = 1;
        }
        return;
    }
    // Outside any table, nothing is kept and nothing is skipped, so `skipDepth_` only ever counts
    // inside tables.
    if (depth_ == 0) {
        return;
    }
    if (what == Part::Skipped) {
        skipDepth_ = 1;
    } else if (depth_ == 1 && what == Part::Row) {
        // A repeated OpenDocument row takes that many row numbers. Example: `row_` 3 with a repeat
        // of 4 covers rows 3 to 6, and the next row is 7.
        const std::uint64_t repeat =
            kind_ == Kind::OpenDocument ? OdfCount(attributes, "number-rows-repeated") : 1;
        rows_->BeginRow(row_, repeat);
        row_ += repeat;
        column_ = 1;
    } else if (depth_ == 1 && what == Part::Cell) {
        beginCell(attributes);
    } else if (!inCell_) {
        return;
    } else if (what == Part::Span && depth_ == 1) {
        span_ = OdfCount(attributes, "val");
    } else if (what == Part::Paragraph) {
        // Every paragraph after the first is preceded by a newline, so a cell's lines are joined
        // with '\n' and no newline trails. In OpenDocument a paragraph's own text is taken; Word
        // waits for a run's `t`.
        if (paragraphs_++ > 0) {
            cell_ += '\n';
        }
        rawSpace_ = false;
        inText_ = kind_ == Kind::OpenDocument;
    } else if (what == Part::RunText) {
        inText_ = true;
    } else if (what == Part::Space) {
        // One space element adds at most 1024 spaces, however large its count.
        cell_.append(std::min<std::uint64_t>(OdfCount(attributes, "c"), 1024), ' ');
        rawSpace_ = false;
    } else if (what == Part::Tab) {
        cell_ += '\t';
        rawSpace_ = false;
    } else if (what == Part::Break) {
        cell_ += '\n';
        rawSpace_ = false;
    }
    // Spaces, tabs and breaks grow the cell without any Text call, so the length is checked here
    // as well as in Text.
    if (cell_.size() > kLongestCell) {
        xml_.Fail("в ячейке больше 1 МиБ текста");
    }
}

void DocumentTableReader::beginCell(const char** attributes)
{
    inCell_ = true;
    cell_.clear();
    paragraphs_ = 0;
    // A spanned OpenDocument cell is followed by covered cells of its own; a Word cell says how
    // many grid columns it covers.
    span_ = kind_ == Kind::OpenDocument ? OdfCount(attributes, "number-columns-repeated") : 1;
}

// `span_` is both the repeat given to the sheet rows (OpenDocument only) and how far the column
// moves. Example: a Word cell with `gridSpan` 2 at column 1 stores one field at column 1 and moves
// to column 3. Since 3 > 2, the table becomes the chosen one, and `chosen_` is never cleared
// afterwards.
void DocumentTableReader::endCell()
{
    const std::uint64_t repeat = kind_ == Kind::OpenDocument ? span_ : 1;
    rows_->Cell(column_, services::FromUtf8(cell_), repeat);
    column_ += span_;
    chosen_ = chosen_ || column_ > 2;
    inCell_ = false;
    inText_ = false;
}

// The End of the skipped element itself brings `skipDepth_` back to 0. When the outermost table
// closes, a chosen table stops the parse; otherwise its rows are dropped so the next table starts
// clean.
void DocumentTableReader::End(std::string_view ns, std::string_view name)
{
    if (skipDepth_ > 0) {
        --skipDepth_;
        return;
    }
    const Part what = part(ns, name);
    if (what == Part::Table && depth_ > 0) {
        if (--depth_ == 0) {
            if (chosen_) {
                xml_.Stop(); // the tables after it are not read
            } else {
                rows_.reset();
            }
        }
    } else if (depth_ == 1 && what == Part::Row) {
        rows_->EndRow();
    } else if (depth_ == 1 && what == Part::Cell && inCell_) {
        endCell();
    } else if (inCell_ && (what == Part::Paragraph || what == Part::RunText)) {
        inText_ = false;
    }
}

// Word run text is appended unchanged. OpenDocument text goes through `AppendOdfText` with the
// `rawSpace_` state it carries between pieces. Text inside skipped elements or outside a paragraph
// or run is dropped.
void DocumentTableReader::Text(std::string_view text)
{
    if (!inText_ || skipDepth_ > 0) {
        return;
    }
    if (kind_ == Kind::Word) {
        cell_.append(text); // a run's text is as written
    } else {
        AppendOdfText(cell_, text, rawSpace_);
    }
    if (cell_.size() > kLongestCell) {
        xml_.Fail("в ячейке больше 1 МиБ текста");
    }
}

} // namespace reading
