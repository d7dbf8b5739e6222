// SPDX-License-Identifier: MIT
#include "OdsReader.h"

#include "PeerFileError.h"
#include "findings/TerminalText.h"
#include "services/TextDecoding.h"

#include <charconv>

namespace reading {
namespace {

constexpr std::string_view kTable = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
constexpr std::string_view kText = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
constexpr std::string_view kOffice = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
constexpr std::string_view kDrawing = "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0";
constexpr std::size_t kLongestCell = 1 << 20;

std::uint64_t count(const char** attributes, std::string_view name)
{
    const char* value = XmlAttribute(attributes, name);
    if (value == nullptr) {
        return 1;
    }
    std::uint64_t n = 0;
    const std::string_view text(value);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (error != std::errc() || n == 0) {
        return 1;
    }
    return std::min<std::uint64_t>(n, SheetRows::kRows);
}

class ManifestHandler : public XmlHandler {
public:
    bool encrypted = false;
    void Start(std::string_view, std::string_view name, const char**) override
    {
        encrypted = encrypted || name == "encryption-data";
    }
    void End(std::string_view, std::string_view) override {}
    void Text(std::string_view) override {}
};

} // namespace

OdsReader::OdsReader(std::unique_ptr<ZipArchive> archive, SheetChoice sheet,
                     std::size_t columnsTaken, OutputBudget budget)
    : archive_(std::move(archive)), content_(archive_->Open("content.xml")),
      xml_(*this, "content.xml"), choice_(std::move(sheet)), rows_(columnsTaken, budget)
{}

bool OdsReader::Encrypted(ZipArchive& archive)
{
    if (!archive.Has("META-INF/manifest.xml")) {
        return false;
    }
    ManifestHandler handler;
    XmlStream xml(handler, "META-INF/manifest.xml");
    xml.Feed(archive.Read("META-INF/manifest.xml"), true);
    return handler.encrypted;
}

bool OdsReader::Next(PeerRecord& record, std::vector<findings::Diagnostic>&)
{
    while (!rows_.Pop(record)) {
        if (xml_.Paused()) {
            xml_.Resume();
        } else if (ended_) {
            return false;
        } else {
            const std::string_view piece = content_.Next();
            xml_.Feed(piece, piece.empty()); // returns at once once the sheet is read
            lastFed_ = piece.empty();
        }
        if (!ended_ && !xml_.Paused() && (lastFed_ || sheetDone_)) {
            ended_ = true;
            if (!found_) {
                choice_.Missing(sheets_);
            }
        }
    }
    return true;
}

std::string OdsReader::Place(std::size_t offset) const
{
    return SheetPlace(sheetName_, offset);
}

void OdsReader::Start(std::string_view ns, std::string_view name, const char** attributes)
{
    if (ns == kTable && name == "table") {
        const char* sheet = XmlAttribute(attributes, "name");
        sheets_.emplace_back(sheet != nullptr ? sheet : "");
        if (!sheetDone_ && !inSheet_ && choice_.Matches(sheets_.size(), sheets_.back())) {
            inSheet_ = true;
            found_ = true;
            sheetName_ = sheets_.back();
        }
        return;
    }
    if (!inSheet_) {
        return;
    }
    if (skipDepth_ > 0) {
        ++skipDepth_;
        return;
    }
    if (ns == kTable && name == "table-row") {
        const std::uint64_t repeat = count(attributes, "number-rows-repeated");
        row_ = nextRow_;
        rows_.BeginRow(nextRow_, repeat);
        nextRow_ += repeat;
        column_ = 1;
    } else if (ns == kTable && (name == "table-cell" || name == "covered-table-cell")) {
        cellRepeat_ = count(attributes, "number-columns-repeated");
        // A formula keeps its value beside it (office:value-type); a program that writes
        // formulas without computing them (odfpy, a script) leaves none, and only a spreadsheet
        // can give it.
        if (XmlAttribute(attributes, "formula") != nullptr &&
            XmlAttribute(attributes, "value-type") == nullptr && rows_.Takes(column_)) {
            RefuseFormulaWithoutValue(column_, row_);
        }
        // A cell no card takes is not gathered: its text costs nothing, whatever its length.
        inCell_ = rows_.Keeps(column_);
        paragraphs_ = 0;
        cell_.clear();
    } else if ((ns == kOffice && name == "annotation") || ns == kDrawing) {
        // A comment, and a shape or picture anchored in the cell, are not the text it shows.
        skipDepth_ = 1;
    } else if (inCell_ && ns == kText) {
        if (name == "p" || name == "h") {
            if (paragraphDepth_ == 0 && paragraphs_++ > 0) {
                append(1, '\n');
            }
            ++paragraphDepth_;
        } else if (name == "s") {
            append(count(attributes, "c"), ' ');
        } else if (name == "tab") {
            append(1, '\t');
        } else if (name == "line-break") {
            append(1, '\n');
        }
    }
}

void OdsReader::End(std::string_view ns, std::string_view name)
{
    if (!inSheet_) {
        return;
    }
    if (skipDepth_ > 0) {
        --skipDepth_;
        return;
    }
    if (ns == kTable && name == "table") {
        inSheet_ = false;
        sheetDone_ = true;
        xml_.Stop(); // the other sheets are not read
    } else if (ns == kTable && name == "table-row") {
        rows_.EndRow();
        if (rows_.Full()) {
            xml_.Pause(); // the rows are taken before the sheet is read on
        }
    } else if (ns == kTable && (name == "table-cell" || name == "covered-table-cell")) {
        rows_.Cell(column_, services::FromUtf8(cell_), cellRepeat_);
        column_ += cellRepeat_;
        inCell_ = false;
    } else if (ns == kText && (name == "p" || name == "h") && paragraphDepth_ > 0) {
        --paragraphDepth_;
    }
}

void OdsReader::Text(std::string_view text)
{
    if (!inSheet_ || !inCell_ || paragraphDepth_ == 0 || skipDepth_ > 0) {
        return;
    }
    // A cell's own spaces, tabs and line ends stand as written, as Calc shows them (pandas writes
    // a cell's text just so); writers that spell a run of spaces out as <text:s/> leave none
    // doubled for a reader to collapse.
    if (text.size() > kLongestCell - cell_.size()) {
        xml_.Fail("в ячейке больше 1 МиБ текста");
        return;
    }
    cell_ += text;
}

void OdsReader::append(std::uint64_t count, char c)
{
    if (count > kLongestCell - cell_.size()) {
        xml_.Fail("в ячейке больше 1 МиБ текста");
        return;
    }
    cell_.append(static_cast<std::size_t>(count), c);
}

} // namespace reading
