// SPDX-License-Identifier: MIT
#include "XlsxReader.h"

#include "DateRender.h"
#include "PeerFileError.h"
#include "findings/TerminalText.h"
#include "services/TextDecoding.h"

#include <charconv>
#include <map>

namespace reading {
namespace {

constexpr std::size_t kLongestCell = 1 << 20;

// Collects what a small part names: the sheets of a workbook, the targets of relationships.
class PartsHandler : public XmlHandler {
public:
    struct Sheet {
        std::string name;
        std::string relation;
    };
    std::vector<Sheet> sheets;
    std::map<std::string, std::string> targets; // relation id to target
    std::string sharedStrings;                  // the target of the shared strings, if any
    std::string styles;                         // the target of the styles, if any
    bool date1904 = false;                      // the workbook counts days from 1904

    void Start(std::string_view, std::string_view name, const char** attributes) override
    {
        if (name == "sheet") {
            const char* sheetName = XmlAttribute(attributes, "name");
            const char* id = XmlAttribute(attributes, "id");
            sheets.push_back({sheetName != nullptr ? sheetName : "", id != nullptr ? id : ""});
        } else if (name == "Relationship") {
            const char* id = XmlAttribute(attributes, "Id");
            const char* target = XmlAttribute(attributes, "Target");
            const char* type = XmlAttribute(attributes, "Type");
            if (id != nullptr && target != nullptr) {
                targets[id] = target;
            }
            if (type != nullptr && target != nullptr &&
                std::string_view(type).ends_with("/sharedStrings")) {
                sharedStrings = target;
            }
            if (type != nullptr && target != nullptr &&
                std::string_view(type).ends_with("/styles")) {
                styles = target;
            }
        } else if (name == "workbookPr") {
            const char* date1904Attribute = XmlAttribute(attributes, "date1904");
            date1904 =
                date1904Attribute != nullptr && (std::string_view(date1904Attribute) == "1" ||
                                                 std::string_view(date1904Attribute) == "true");
        }
    }
    void End(std::string_view, std::string_view) override {}
    void Text(std::string_view) override {}
};

// The shared strings: each <si> the text of its <t>, or of its runs' <t>, phonetic runs left out.
class SharedStringsHandler : public XmlHandler {
public:
    SharedStringsHandler(std::string& strings, std::vector<std::uint32_t>& ends)
        : strings_(strings), ends_(ends)
    {}
    XmlStream* stream = nullptr;

    void Start(std::string_view, std::string_view name, const char**) override
    {
        if (name == "si") {
            text_.clear();
        } else if (name == "rPh") {
            ++phonetic_;
        } else if (name == "t" && phonetic_ == 0) {
            inText_ = true;
        }
    }
    void End(std::string_view, std::string_view name) override
    {
        if (name == "si") {
            // Escapes are rare: only a string that has one is decoded apart.
            if (text_.find("_x") != std::string::npos) {
                strings_ += DecodeXlsxEscapes(text_);
            } else {
                strings_ += text_;
            }
            // The strings are within what the archive may unpack, 1 GiB at most.
            ends_.push_back(static_cast<std::uint32_t>(strings_.size()));
        } else if (name == "rPh") {
            --phonetic_;
        } else if (name == "t") {
            inText_ = false;
        }
    }
    void Text(std::string_view text) override
    {
        if (inText_) {
            text_.append(text);
            if (text_.size() > kLongestCell) {
                stream->Fail("в общей строке больше 1 МиБ текста");
            }
        }
    }

private:
    std::string& strings_;
    std::vector<std::uint32_t>& ends_;
    std::string text_; // the string being read, kept for its room
    std::size_t phonetic_ = 0;
    bool inText_ = false;
};

// A part's path from a target relative to xl/, or from the package's root when it starts with /.
std::string partPath(const std::string& target)
{
    if (target.starts_with("/")) {
        return target.substr(1);
    }
    return "xl/" + target;
}

PartsHandler readPart(ZipArchive& archive, const std::string& member)
{
    PartsHandler handler;
    if (archive.Has(member)) {
        XmlStream xml(handler, member, false);
        xml.Feed(archive.Read(member), true);
    }
    return handler;
}

// "B3" as column 2; 0 when the reference has no letters.
std::uint64_t columnOf(std::string_view reference)
{
    std::uint64_t column = 0;
    for (const char c : reference) {
        if (c < 'A' || c > 'Z' || column > SheetRows::kColumns) {
            break;
        }
        column = column * 26 + static_cast<std::uint64_t>(c - 'A' + 1);
    }
    return column;
}

std::uint64_t number(const char* text)
{
    std::uint64_t value = 0;
    if (text != nullptr) {
        const std::string_view view(text);
        std::from_chars(view.data(), view.data() + view.size(), value);
    }
    return value;
}

} // namespace

std::string DecodeXlsxEscapes(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned code = 0;
        if (text[i] == '_' && i + 6 < text.size() && text[i + 1] == 'x' && text[i + 6] == '_' &&
            std::from_chars(text.data() + i + 2, text.data() + i + 6, code, 16).ptr ==
                text.data() + i + 6) {
            out += services::ToUtf8(std::u16string(1, static_cast<char16_t>(code)));
            i += 6;
            continue;
        }
        out += text[i];
    }
    return out;
}

XlsxReader::XlsxReader(std::unique_ptr<ZipArchive> archive, const SheetChoice& sheet,
                       std::size_t columnsTaken, OutputBudget budget)
    : archive_(std::move(archive)), xml_(*this, "лист книги", false), rows_(columnsTaken, budget),
      taken_(columnsTaken)
{
    const PartsHandler workbook = readPart(*archive_, "xl/workbook.xml");
    const PartsHandler relations = readPart(*archive_, "xl/_rels/workbook.xml.rels");
    std::vector<std::string> names;
    for (std::size_t i = 0; i < workbook.sheets.size(); ++i) {
        names.push_back(workbook.sheets[i].name);
        if (!sheet_ && sheet.Matches(i + 1, workbook.sheets[i].name)) {
            const auto target = relations.targets.find(workbook.sheets[i].relation);
            if (target == relations.targets.end() || !archive_->Has(partPath(target->second))) {
                throw PeerFileError(
                    "книга повреждена: нет листа " +
                    findings::QuoteForMessage(services::FromUtf8(workbook.sheets[i].name)));
            }
            sheetName_ = workbook.sheets[i].name;
            date1904_ = workbook.date1904;
            if (!relations.styles.empty() && archive_->Has(partPath(relations.styles))) {
                styles_ = XlsxStyles(archive_->Read(partPath(relations.styles)));
            }
            if (!relations.sharedStrings.empty() &&
                archive_->Has(partPath(relations.sharedStrings))) {
                readSharedStrings(partPath(relations.sharedStrings));
            }
            sheet_.emplace(archive_->Open(partPath(target->second)));
        }
    }
    if (!sheet_) {
        sheet.Missing(names);
    }
}

void XlsxReader::readSharedStrings(const std::string& member)
{
    SharedStringsHandler handler(shared_, sharedEnds_);
    XmlStream xml(handler, member, false);
    handler.stream = &xml;
    ZipArchive::Member part = archive_->Open(member);
    for (std::string_view piece = part.Next();; piece = part.Next()) {
        xml.Feed(piece, piece.empty());
        if (piece.empty()) {
            break;
        }
    }
}

bool XlsxReader::Next(PeerRecord& record, std::vector<findings::Diagnostic>&)
{
    while (!rows_.Pop(record)) {
        if (xml_.Paused()) {
            xml_.Resume();
        } else if (ended_) {
            return false;
        } else {
            const std::string_view piece = sheet_->Next();
            xml_.Feed(piece, piece.empty());
            ended_ = piece.empty();
        }
        if (ended_ && !xml_.Paused() && sheet_) {
            // Only the rows not yet given are needed now: the package and its strings go.
            sheet_.reset();
            archive_.reset();
            std::string().swap(shared_);
            sharedEnds_ = std::vector<std::uint32_t>();
        }
    }
    return true;
}

std::string XlsxReader::Place(std::size_t offset) const
{
    return SheetPlace(sheetName_, offset);
}

void XlsxReader::Start(std::string_view, std::string_view name, const char** attributes)
{
    if (name == "row") {
        const std::uint64_t row = number(XmlAttribute(attributes, "r"));
        row_ = row > row_ ? row : row_ + 1;
        column_ = 0;
        rows_.BeginRow(row_);
    } else if (name == "c") {
        const char* reference = XmlAttribute(attributes, "r");
        const std::uint64_t column = reference != nullptr ? columnOf(reference) : 0;
        column_ = column > column_ ? column : column_ + 1;
        type_ = cellType(XmlAttribute(attributes, "t"));
        style_ = number(XmlAttribute(attributes, "s"));
        value_.clear();
        formula_ = false;
        valued_ = false;
    } else if (name == "f") {
        formula_ = true;
    } else if (name == "v") {
        inValue_ = true;
        valued_ = true;
    } else if (name == "is") {
        inInline_ = true;
    } else if (name == "rPh") {
        ++phonetic_;
    } else if (name == "t" && inInline_ && phonetic_ == 0) {
        inText_ = true;
    }
}

void XlsxReader::End(std::string_view, std::string_view name)
{
    if (name == "row") {
        rows_.EndRow();
        if (rows_.Full()) {
            xml_.Pause(); // the rows are taken before the sheet is read on
        }
    } else if (name == "c") {
        rows_.Cell(column_, cellText());
    } else if (name == "v") {
        inValue_ = false;
    } else if (name == "is") {
        inInline_ = false;
    } else if (name == "rPh") {
        --phonetic_;
    } else if (name == "t") {
        inText_ = false;
    }
}

void XlsxReader::Text(std::string_view text)
{
    if (inValue_ || inText_) {
        value_.append(text);
        if (value_.size() > kLongestCell) {
            xml_.Fail("в ячейке больше 1 МиБ текста");
        }
    }
}

XlsxReader::CellType XlsxReader::cellType(const char* type)
{
    const std::string_view t = type != nullptr ? type : "n";
    if (t == "s") {
        return CellType::Shared;
    }
    if (t == "b") {
        return CellType::Boolean;
    }
    if (t == "d") {
        return CellType::Date;
    }
    if (t == "str") {
        return CellType::String;
    }
    return t == "n" ? CellType::Number : CellType::Text;
}

std::u16string XlsxReader::cellText()
{
    // A program that writes formulas but does not compute them (openpyxl, a script) leaves their
    // values out; a formula's text is no side, and only a spreadsheet can give the value. An
    // empty value is one only for a formula whose result is text.
    if (formula_ && column_ <= taken_ &&
        (!valued_ || (value_.empty() && type_ != CellType::String))) {
        RefuseFormulaWithoutValue(column_, row_);
    }
    switch (type_) {
    case CellType::Shared: {
        // Only digits, all of them: from_chars alone would read "0x1" as 0 and a sign or a
        // number too large would leave index 0, giving the cell another cell's text.
        std::uint64_t index = 0;
        const auto [end, error] =
            std::from_chars(value_.data(), value_.data() + value_.size(), index);
        const std::string cell = cellName();
        if (value_.empty() || error != std::errc() || end != value_.data() + value_.size() ||
            value_.front() < '0' || value_.front() > '9') {
            throw PeerFileError("ячейка " + cell + " ссылается на общую строку " +
                                findings::QuoteForMessage(services::FromUtf8(value_)) +
                                ", а это не её номер");
        }
        if (index >= sharedEnds_.size()) {
            throw PeerFileError("ячейка " + cell + " ссылается на общую строку " + value_ +
                                ", а её нет");
        }
        rows_.SharedText();
        const std::size_t begin = index == 0 ? 0 : sharedEnds_[index - 1];
        return services::FromUtf8(
            std::string_view(shared_).substr(begin, sharedEnds_[index] - begin));
    }
    case CellType::Boolean:
        return value_ == "1" ? u"ИСТИНА" : value_ == "0" ? u"ЛОЖЬ" : services::FromUtf8(value_);
    case CellType::Number:
        return services::FromUtf8(shownNumber());
    case CellType::Date:
        return services::FromUtf8(shownDate());
    case CellType::String:
    case CellType::Text:
        break;
    }
    return services::FromUtf8(DecodeXlsxEscapes(value_)); // inlineStr, str, e
}

std::string XlsxReader::cellName() const
{
    return ColumnLetters(column_) + std::to_string(row_);
}

// A workbook keeps a number and its cell's format, not the text the sheet shows: it is made
// here, and a format that cannot be repeated refuses the file rather than give a card other
// text than the sheet.
std::string XlsxReader::shownNumber() const
{
    double parsed = 0;
    const auto [end, error] = std::from_chars(value_.data(), value_.data() + value_.size(), parsed);
    if (error != std::errc() || end != value_.data() + value_.size()) {
        return value_;
    }
    const XlsxNumberFormat* format = styles_.Format(style_);
    if (format == nullptr) {
        return XlsxNumberFormat::General(parsed);
    }
    if (column_ > taken_) { // no card takes this column: only its being filled counts
        return value_;
    }
    return shown(parsed, *format);
}

// A date written as text (SheetJS with cellDates, openpyxl with iso_dates) is a day count like
// any date, shown through its cell's format; without one it is that count, as Calc shows it.
std::string XlsxReader::shownDate() const
{
    if (column_ > taken_) {
        return value_;
    }
    const std::optional<double> days = IsoDateDays(value_, date1904_);
    if (!days) {
        throw PeerFileError("в ячейке " + cellName() + " дата " +
                            findings::QuoteForMessage(services::FromUtf8(value_)) +
                            " не по ISO 8601 или раньше начала счёта дат книги");
    }
    if (const XlsxNumberFormat* format = styles_.Format(style_)) {
        return shown(*days, *format);
    }
    return XlsxNumberFormat::General(*days);
}

std::string XlsxReader::shown(double value, const XlsxNumberFormat& format) const
{
    if (std::optional<std::string> text = format.Show(value, date1904_)) {
        return *std::move(text);
    }
    throw PeerFileError("ячейка " + cellName() + " показывает число в формате " +
                            findings::QuoteForMessage(services::FromUtf8(format.Code())),
                        findings::RemedyKind::SaveBookOtherwise);
}

} // namespace reading
