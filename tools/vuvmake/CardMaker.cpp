// SPDX-License-Identifier: MIT
#include "CardMaker.h"

#include "HeaderLines.h"
#include "HtmlField.h"
#include "TableReader.h"
#include "WindowText.h"
#include "common/MixedScriptWords.h"
#include "common/Repeats.h"
#include "common/TerminalText.h"
#include "deck/TextPosition.h"
#include "formats/RecordSource.h"
#include "services/TextDecoding.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

namespace vuvmake {
namespace {

bool isHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

bool isLowSurrogate(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

// The first unit of a surrogate without its other half: UTF-8 cannot hold it.
std::optional<std::size_t> loneSurrogate(std::u16string_view text)
{
    // A high surrogate followed by a low one is a whole pair, and both units are skipped. Any
    // other surrogate unit is returned: U+D800 then 'a' gives 0, and 'a' then U+DC00 gives 1.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isHighSurrogate(text[i]) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            ++i;
        } else if (isHighSurrogate(text[i]) || isLowSurrogate(text[i])) {
            return i;
        }
    }
    return std::nullopt;
}

// Turns one input into cards and findings. Run reads decoded text as a table; RunRecords takes
// records from a RecordSource. problems_ collects offsets, and finish turns them into line and
// column or a source place.
class Maker {
public:
    Maker(std::u16string text, std::size_t inputBytes, const MakeOptions& options)
        : text_(std::move(text)), options_(options)
    {
        // At most one record a line; the sides take about the input's bytes in UTF-8.
        const auto lines = static_cast<std::size_t>(std::count(text_.begin(), text_.end(), u'\n'));
        // Any newline can end a record, so n newlines allow n + 1 cards. Two newlines reserve room
        // for three.
        result_.cards.Reserve(inputBytes, lines + 1);
        origins_.reserve(lines + 1);
    }

    // Records from another program's file: its places stand for line and column.
    Maker(RecordSource& source, const MakeOptions& options) : options_(options), source_(&source) {}

    MadeCards Run()
    {
        // Header lines come first and give the HTML flag, perhaps the separator, and where the
        // data starts. Without a separator from the header, --csv guesses one from the data;
        // otherwise the separator is a tab.
        const HeaderSettings header = ReadHeaderLines(text_, problems_);
        html_ = header.html;
        const char16_t separator = header.separator ? *header.separator
                                   : options_.csv   ? CsvSeparator(text_, header.dataStart)
                                                    : u'\t';
        TableReader reader(text_, separator, header.dataStart);
        // side() uses the reader to map positions in a field back to the source text.
        reader_ = &reader;
        Record record;
        while (reader.Next(record, problems_)) {
            addRecord(record, options_.firstColumn, options_.secondColumn);
        }
        return finishAll();
    }

    MadeCards RunRecords()
    {
        html_ = source_->Html();
        Record record;
        while (source_->Next(record, problems_)) {
            // A sided source already names its two sides, so columns 1 and 2 are taken whatever
            // the options say.
            if (source_->Sided()) {
                addRecord(record, 1, 2);
            } else {
                addRecord(record, options_.firstColumn, options_.secondColumn);
            }
        }
        return finishAll();
    }

private:
    MadeCards finishAll()
    {
        // Repeats are searched only after every record is in, first sides before second sides.
        duplicates(0, "первая");
        duplicates(1, "вторая");
        // Only when nothing else failed: a file whose every record was refused is not also called
        // empty.
        if (result_.cards.size() == 0 && !failed()) {
            problems_.push_back({0, Severity::Error, "во входном файле нет ни одной записи"});
        }
        return finish();
    }

    bool failed() const
    {
        return std::any_of(problems_.begin(), problems_.end(),
                           [](const Diagnostic& d) { return d.severity == Severity::Error; });
    }

    void addRecord(const Record& record, int firstColumn, int secondColumn)
    {
        if (record.cutShort) {
            return; // its one error is the quote
        }
        // Columns count from 1, and a record needs at least the larger of the two. Columns 1 and 3
        // need three fields.
        const auto needed = static_cast<std::size_t>(std::max(firstColumn, secondColumn));
        if (record.fields.size() < needed) {
            problems_.push_back({record.offset, Severity::Error,
                                 "полей в записи: " + std::to_string(record.fields.size()) +
                                     ", а нужен столбец " + std::to_string(needed)});
            return;
        }
        // Extra fields are warned about only once, at the first record that has them.
        if (record.fields.size() > needed && !extraFieldsWarned_) {
            extraFieldsWarned_ = true;
            problems_.push_back(
                {record.fields[needed].offset, Severity::Warning,
                 "лишние поля пропускаются, здесь и в других записях: карточка берёт столбцы " +
                     std::to_string(firstColumn) + " и " + std::to_string(secondColumn)});
        }
        const Field& firstField = record.fields[static_cast<std::size_t>(firstColumn) - 1];
        const Field& secondField = record.fields[static_cast<std::size_t>(secondColumn) - 1];
        const std::optional<std::string> first = side(firstField);
        const std::optional<std::string> second = side(secondField);
        // A card is added only when both sides can be written, and origins_ grows with it, so
        // origins_[i] stays the field starts of card i.
        if (first && second) {
            result_.cards.Add(*first, *second);
            origins_.push_back({firstField.offset, secondField.offset});
        }
    }

    // The side a field makes, or nothing when it cannot be written as given.
    std::optional<std::string> side(const Field& field)
    {
        std::u16string text = html_ ? CleanHtmlField(field.text) : field.text;
        // Maps a unit index in the cleaned side back to a source offset. For HTML the field is
        // cleaned again with origins, which give each cleaned unit's index in the raw field.
        const auto at = [&](std::size_t index) {
            if (reader_ == nullptr) {
                return field.offset; // a place names the field, not a unit in it
            }
            if (!html_) {
                return reader_->SourceOffset(field, index);
            }
            std::vector<std::size_t> origins;
            CleanHtmlField(field.text, &origins);
            return reader_->SourceOffset(field, origins[index]);
        };
        if (const auto lone = loneSurrogate(text)) {
            problems_.push_back({at(*lone), Severity::Error,
                                 "половина суррогатной пары UTF-16 без второй половины: "
                                 "такой знак нельзя записать"});
            return std::nullopt;
        }
        // Only the first '<' is reported. Replacing unit for unit keeps the length, so the
        // mixed-script offsets still fit at().
        if (const std::size_t lt = text.find(u'<'); lt != std::u16string::npos) {
            if (!options_.replaceLt) {
                problems_.push_back({at(lt), Severity::Error,
                                     "знак «<» в стороне: тренажёр обрезал бы её здесь; "
                                     "замените его или задайте --replace-lt ЗНАК"});
                return std::nullopt;
            }
            std::replace(text.begin(), text.end(), u'<', *options_.replaceLt);
        }
        // An empty side is still written; it draws a warning, not an error.
        if (text.empty()) {
            problems_.push_back({field.offset, Severity::Warning, "пустая сторона"});
        }
        // Every word that mixes the two scripts gets its own warning, placed at the word's start.
        for (const tools::WordSpan& word : tools::MixedScriptWords(text)) {
            problems_.push_back({at(word.offset), Severity::Warning,
                                 "слово " +
                                     tools::QuoteForMessage(std::u16string_view(text).substr(
                                         word.offset, word.length)) +
                                     " смешивает латинские и кириллические буквы"});
        }
        return platform::ToUtf8(DoubleAmpersands(text));
    }

    // The same side text earlier in the list: a learner meets it twice with two answers.
    void duplicates(int which, const std::string& word)
    {
        const CardList& cards = result_.cards;
        const auto sideOf = [&](std::size_t card) {
            return which == 0 ? cards.First(card) : cards.Second(card);
        };
        // Each later card whose side matches an earlier one is reported at the later field, naming
        // where the earlier one stood.
        for (const tools::Repeat& repeat : tools::FindRepeats(cards.size(), sideOf)) {
            problems_.push_back(
                {origins_[repeat.later][which], Severity::Warning,
                 word + " сторона " +
                     tools::QuoteForMessage(platform::FromUtf8(sideOf(repeat.later))) +
                     " уже была " + earlier(origins_[repeat.earlier][which])});
        }
    }

    std::string earlier(std::size_t offset)
    {
        // Records from a source are described by the source's own place text; table text by its
        // line number.
        if (source_ != nullptr) {
            return "(" + source_->Place(offset) + ")";
        }
        return "в строке " + std::to_string(lineOf(offset));
    }

    // The line of an earlier side, asked for out of order: bisection over the line starts,
    // which are gathered only when a repeat is found.
    std::size_t lineOf(std::size_t offset)
    {
        // Built only once, on the first call: 0, then the offset after each line end.
        if (lineStarts_.empty()) {
            lineStarts_.push_back(0);
            const std::u16string_view text(text_);
            for (std::size_t i = 0; i < text.size(); ++i) {
                if (deck::detail::endsLine(text, i)) {
                    lineStarts_.push_back(i + 1);
                }
            }
        }
        // upper_bound counts the starts at or before the offset, which is the line counted from 1.
        // With starts {0, 10}, offset 12 gives 2 and offset 5 gives 1.
        return static_cast<std::size_t>(
            std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset) - lineStarts_.begin());
    }

    MadeCards finish()
    {
        // Findings come out in file order. The stable sort keeps equal offsets in the order they
        // were found.
        std::stable_sort(
            problems_.begin(), problems_.end(),
            [](const Diagnostic& a, const Diagnostic& b) { return a.offset < b.offset; });
        result_.failed = failed();
        // Source findings have line and column 0 and carry the place text instead.
        if (source_ != nullptr) {
            for (const Diagnostic& d : problems_) {
                result_.findings.push_back({0, 0, d.severity, d.message, source_->Place(d.offset)});
            }
            return std::move(result_);
        }
        // Offsets are UTF-16 units of the decoded text, so the cursor counts in the same units.
        deck::LineCursor<char16_t> lines(text_, deck::TextUnits::Utf16);
        for (const Diagnostic& d : problems_) {
            const deck::LineColumn at = lines.At(d.offset);
            result_.findings.push_back({at.line, at.column, d.severity, d.message, std::nullopt});
        }
        return std::move(result_);
    }

    std::u16string text_;
    const MakeOptions& options_;
    RecordSource* source_ = nullptr;
    // Null in RunRecords, which makes at() fall back to the field's offset.
    const TableReader* reader_ = nullptr;
    bool html_ = false;
    bool extraFieldsWarned_ = false;
    std::vector<Diagnostic> problems_;
    std::vector<std::array<std::size_t, 2>> origins_; // where each card's fields start
    // Filled by lineOf on its first call.
    std::vector<std::size_t> lineStarts_;
    MadeCards result_;
};

} // namespace

MadeCards MakeCards(std::string bytes, const MakeOptions& options)
{
    platform::DecodedText decoded = platform::DecodeText(bytes);
    // Invalid UTF-8 after a UTF-8 mark gives one error and no cards at all.
    if (decoded.invalidUtf8Offset) {
        // Where the bad byte would stand in the text read so far.
        const std::size_t bad = *decoded.invalidUtf8Offset;
        std::u16string before;
        // Decodes only the bytes after the three-byte mark and before the bad byte. The end of
        // that text is where the bad byte would stand, in UTF-16 line and column.
        platform::DecodeUtf8(std::string_view(bytes).substr(3, bad - 3), before);
        const deck::LineColumn at =
            deck::LineCursor<char16_t>(before, deck::TextUnits::Utf16).At(before.size());
        char hex[8];
        // The bad byte is shown in hexadecimal, as in 0xFF.
        std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned char>(bytes[bad]));
        MadeCards result;
        result.failed = true;
        result.findings.push_back(
            {at.line, at.column, Severity::Error,
             std::string("байт ") + hex + " не продолжает UTF-8, а файл начинается с метки UTF-8",
             std::nullopt});
        return result;
    }
    const std::size_t inputBytes = bytes.size();
    // Frees the raw bytes before the Maker reserves room for cards of about the same size.
    bytes = std::string(); // the decoded text is all that is needed from here
    return Maker(std::move(decoded.text), inputBytes, options).Run();
}

MadeCards MakeCards(RecordSource& source, const MakeOptions& options)
{
    // Records from another program's file keep their own places, so nothing is decoded here.
    return Maker(source, options).RunRecords();
}

} // namespace vuvmake
