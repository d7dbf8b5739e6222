// SPDX-License-Identifier: MIT
#include "TextCardMaker.h"

#include "Headings.h"
#include "TextRecords.h"
#include "deck/TextPosition.h"
#include "findings/Finding.h"

#include <algorithm>
#include <utility>

namespace reading {

TextCardMaker::TextCardMaker(std::u16string text, std::size_t inputBytes,
                             const MakeOptions& options)
    : CardRules(options), text_(std::move(text))
{
    // At most one record a line; the sides take about the input's bytes in UTF-8.
    const auto lines = static_cast<std::size_t>(std::count(text_.begin(), text_.end(), u'\n'));
    result_.cards.Reserve(inputBytes, lines + 1);
    origins_.reserve(lines + 1);
}

MadeCards TextCardMaker::Run()
{
    const HeaderSettings header = ReadHeaderLines(text_, problems_);
    html_ = options_.html.value_or(header.html);
    const Separator separator = chooseSeparator(header);
    aside_ = header.asideColumns;
    for (const int column : ColumnsNamedAside(header.columnNames, separator.character)) {
        aside_.push_back(column);
    }
    chooseColumns();
    result_.read.separator = separator.character;
    result_.read.typedSeparator = separator.typed;
    result_.read.html = html_;
    result_.read.columns = {first_, second_};
    // Stored sides are the checker's export, read back as exactly the table it is: no habit of
    // a typed list, no title or heading guessed, or a card such as "1.⇥один" or
    // "English⇥английский" would not come back.
    const bool typed = !options_.stored;
    TextRecords reader(text_, separator, header.dataStart, options_.quotes,
                       {typed, typed && !options_.columns && aside_.empty()});
    Record record;
    LeadingRows leading(typed ? options_.header : options_.header.value_or(false), first_, second_,
                        typed);
    while (reader.Next(record)) {
        const bool blank = std::all_of(record.fields.begin(), record.fields.end(),
                                       [](const Field& field) { return field.Blank(); });
        if (!blank && !skipLeading(leading, record)) {
            addRecord(record);
        }
    }
    closeCounts();
    placesToPositions();
    duplicates();
    return finish();
}

std::size_t TextCardMaker::unitAt(const Field& field, std::size_t index) const
{
    return TableReader::SourceOffset(field, index);
}

std::size_t TextCardMaker::cleanedAt(const Field& field, std::size_t index,
                                     std::vector<std::size_t>& origins) const
{
    if (!html_) {
        return unitAt(field, index);
    }
    if (origins.empty()) {
        CleanHtmlField(field.Text(), &origins);
    }
    return TableReader::SourceOffset(field, origins[index]);
}

// A text's failed record stands at its TextOffset until lines are known.
void TextCardMaker::placeFailed(FailedRecord& failed, const Record& record, std::size_t,
                                bool sidesMissing) const
{
    failed.line = record.offset;
    if (sidesMissing) {
        failed.first.assign(text_.substr(record.offset, record.end - record.offset));
    }
}

Separator TextCardMaker::chooseSeparator(const HeaderSettings& header)
{
    if (options_.separator) {
        return {*options_.separator, options_.typedSeparator};
    }
    if (header.separator) {
        return {*header.separator, false};
    }
    const SeparatorGuess guess =
        GuessSeparator(text_, header.dataStart, options_.quotes, options_.hint, html_);
    if (guess.alsoFits) {
        problems_.push_back({firstRecord(header.dataStart),
                             findings::Severity::Warning,
                             "разделитель выбран наугад: " + SeparatorName(guess.separator) +
                                 ", хотя " + SeparatorName(*guess.alsoFits) +
                                 " делит записи так же",
                             {findings::RemedyKind::ChooseSeparator}});
    }
    return guess.separator;
}

TextOffset TextCardMaker::firstRecord(TextOffset start) const
{
    const TextOffset at = text_.find_first_not_of(u"\r\n", start);
    return at == std::u16string::npos ? start : at;
}

// A text's places from here on are its lines and columns, packed into one number that sorts as
// the offsets did, and the text goes: it is the largest buffer of a long list, and the duplicate
// check, which comes next, needs more room of its own.
void TextCardMaker::placesToPositions()
{
    sortProblems();
    // The messages move on: a list of garbage can hold a finding a line.
    result_.findings.reserve(problems_.size());
    deck::LineCursor<char16_t> lines(text_, deck::TextUnits::Utf16);
    for (findings::Diagnostic& d : problems_) {
        const deck::LineColumn at = lines.At(d.offset);
        result_.findings.push_back({at.line, at.column, d.severity, std::move(d.message),
                                    std::nullopt, std::move(d.remedy)});
    }
    std::vector<findings::Diagnostic>().swap(problems_);
    // Each card's first fields come in order, and its second fields too.
    for (const std::size_t which : {std::size_t{0}, std::size_t{1}}) {
        deck::LineCursor<char16_t> fields(text_, deck::TextUnits::Utf16);
        for (CardOrigin& origin : origins_) {
            const TextOffset offset = origin[which];
            origin[which] = PackPosition(fields.At(offset));
        }
    }
    deck::LineCursor<char16_t> records(text_, deck::TextUnits::Utf16);
    for (FailedRecord& failed : result_.failedRecords) {
        const TextOffset offset = failed.line;
        failed.line = records.At(offset).line;
    }
    std::u16string().swap(text_);
}

// A repeat's finding goes straight to its place: the other findings are placed already.
void TextCardMaker::addRepeat(std::uint64_t origin, std::string message)
{
    const PackedPosition at = origin;
    result_.findings.push_back(
        {LineOf(at), ColumnOf(at), findings::Severity::Warning, std::move(message), std::nullopt});
}

std::string TextCardMaker::earlier(std::uint64_t origin) const
{
    const PackedPosition at = origin;
    return "в строке " + std::to_string(LineOf(at));
}

MadeCards TextCardMaker::finish()
{
    // The repeats' findings came after the others: sorted by place, when they are out of order.
    const auto byPlace = [](const findings::Finding& a, const findings::Finding& b) {
        return a.line != b.line ? a.line < b.line : a.column < b.column;
    };
    std::vector<findings::Finding>& findings = result_.findings;
    if (!std::is_sorted(findings.begin(), findings.end(), byPlace)) {
        std::stable_sort(findings.begin(), findings.end(), byPlace);
    }
    // So that a program showing the cards can put each finding on its card's row.
    result_.cardLines.reserve(origins_.size());
    for (const CardOrigin& origin : origins_) {
        result_.cardLines.push_back(LineOf(origin[0]));
    }
    return std::move(result_);
}

} // namespace reading
