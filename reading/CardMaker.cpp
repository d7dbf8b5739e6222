// SPDX-License-Identifier: MIT
#include "CardMaker.h"

#include "HeaderLines.h"
#include "Headings.h"
#include "HtmlField.h"
#include "RepeatIndex.h"
#include "SideHints.h"
#include "SideRules.h"
#include "TextRecords.h"
#include "WindowText.h"
#include "deck/TextPosition.h"
#include "findings/Ampersands.h"
#include "findings/Finding.h"
#include "findings/FindingCap.h"
#include "findings/TerminalText.h"
#include "reading/formats/RecordSource.h"
#include "services/TextDecoding.h"
#include "services/Utf8.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace reading {
namespace {

// Repeats past this many in a file are summed up in one line: a list pasted twice would
// otherwise bury every other finding.
constexpr std::size_t kRepeatsShown = 20;

// The kinds a file can have on every line, each kept up to findings::kShownOfAKind and the rest
// counted in one line: five million short lines would otherwise keep five million messages,
// gigabytes for 10 MB.
enum class Kind { ShortRecord, LoneSurrogate, LessThan, EmptySide, MixedScript, Ampersand, Count };

constexpr std::array<const char*, static_cast<std::size_t>(Kind::Count)> kKindNames = {
    "записи, в которых меньше полей, чем нужно",
    "половины суррогатных пар",
    "знаки «<» в сторонах",
    "пустые стороны",
    "слова, смешивающие латинские и кириллические буквы",
    "одиночные «&» в сторонах"};

// Room for the findings of a list made at once, rather than growing through one, two, four...
constexpr std::size_t kFindingsRoom = 8;

Kind kindOf(SideRule rule)
{
    switch (rule) {
    case SideRule::LoneSurrogate:
        return Kind::LoneSurrogate;
    case SideRule::LessThan:
        return Kind::LessThan;
    case SideRule::EmptySide:
        return Kind::EmptySide;
    case SideRule::MixedScript:
        break;
    }
    return Kind::MixedScript;
}

class Maker {
public:
    Maker(std::u16string text, std::size_t inputBytes, const MakeOptions& options)
        : text_(std::move(text)), options_(options)
    {
        // At most one record a line; the sides take about the input's bytes in UTF-8.
        const auto lines = static_cast<std::size_t>(std::count(text_.begin(), text_.end(), u'\n'));
        result_.cards.Reserve(inputBytes, lines + 1);
        origins_.reserve(lines + 1);
        problems_.reserve(kFindingsRoom);
    }

    // Records from another program's file: its places stand for line and column.
    Maker(RecordSource& source, const MakeOptions& options) : options_(options), source_(&source)
    {
        problems_.reserve(kFindingsRoom);
    }

    MadeCards Run()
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
        TextRecords reader(text_, separator, header.dataStart, options_.quotes,
                           !options_.columns && aside_.empty());
        Record record;
        LeadingRows leading(options_.header, first_, second_, true);
        while (reader.Next(record)) {
            const bool blank = std::all_of(record.fields.begin(), record.fields.end(),
                                           [](const Field& field) { return field.Blank(); });
            if (!blank && !skipLeading(leading, record)) {
                addRecord(record);
            }
        }
        return finishAll();
    }

    // The fields are viewed as a text's are, and go through the same rules; a record the
    // source gives with both sides takes them whatever --columns says.
    MadeCards RunRecords()
    {
        html_ = options_.html.value_or(source_->Html());
        chooseColumns();
        result_.read.html = html_;
        result_.read.columns = {first_, second_};
        const int first = first_;
        const int second = second_;
        PeerRecord peer;
        Record record;
        LeadingRows leading(options_.header, first, second, false);
        while (source_->Next(peer, problems_)) {
            record.offset = peer.offset;
            record.fields.clear();
            for (const PeerField& peerField : peer.fields) {
                Field& field = record.fields.emplace_back();
                field.raw = peerField.text;
                field.offset = peerField.offset;
            }
            first_ = source_->Sided() ? 1 : first;
            second_ = source_->Sided() ? 2 : second;
            if (source_->Sided() || !skipLeading(leading, record)) {
                addRecord(record);
            }
        }
        return finishAll();
    }

private:
    bool skipLeading(LeadingRows& leading, const Record& record)
    {
        std::optional<std::string> warning;
        const bool skip = leading.Skip(record, warning);
        if (warning) { // a row of headings taken away, which may have been a card
            problems_.push_back({record.offset, findings::Severity::Warning, std::move(*warning),
                                 findings::RemedyKind::HeadingRowIsCard});
        }
        return skip;
    }

    MadeCards finishAll()
    {
        for (std::size_t kind = 0; kind < unkept_.size(); ++kind) {
            const Unkept& rest = unkept_[kind];
            if (rest.count > 0) {
                problems_.push_back({rest.offset, rest.severity,
                                     findings::MoreOfAKind(rest.count, kKindNames[kind])});
            }
        }
        if (result_.cards.size() == 0 && !failed()) {
            problems_.push_back(
                {0, findings::Severity::Error, "во входном файле нет ни одной записи"});
        }
        // The repeats found next are warnings only.
        result_.failed = failed();
        if (source_ == nullptr) {
            placesToPositions();
        }
        duplicates();
        return finish();
    }

    // Findings come in input order but for the few found out of it: sorting, which takes a
    // buffer of them all, is done only then.
    void sortProblems()
    {
        const auto byOffset = [](const findings::Diagnostic& a, const findings::Diagnostic& b) {
            return a.offset < b.offset;
        };
        if (!std::is_sorted(problems_.begin(), problems_.end(), byOffset)) {
            std::stable_sort(problems_.begin(), problems_.end(), byOffset);
        }
    }

    // A text's places from here on are its lines and columns, packed into one number that
    // sorts as the offsets did, and the text goes: it is the largest buffer of a long list,
    // and the duplicate check, which comes next, needs more room of its own.
    static std::uint64_t packed(const deck::LineColumn& at)
    {
        constexpr std::size_t kMost = 0xFFFFFFFF; // a position past this says only "far"
        return std::uint64_t{std::min(at.line, kMost)} << 32 | std::min(at.column, kMost);
    }
    static std::size_t lineOf(std::uint64_t position)
    {
        return static_cast<std::size_t>(position >> 32);
    }
    static std::size_t columnOf(std::uint64_t position)
    {
        return static_cast<std::size_t>(position & 0xFFFFFFFF);
    }

    void placesToPositions()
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
            for (auto& origin : origins_) {
                origin[which] = packed(fields.At(origin[which]));
            }
        }
        deck::LineCursor<char16_t> records(text_, deck::TextUnits::Utf16);
        for (FailedRecord& failed : result_.failedRecords) {
            failed.line = records.At(failed.line).line;
        }
        std::u16string().swap(text_);
    }

    // A finding of a kind that may come on every line: the first few are kept, the rest
    // counted at the first of them.
    void report(Kind kind, findings::Diagnostic finding)
    {
        const auto index = static_cast<std::size_t>(kind);
        if (kept_[index] < findings::kShownOfAKind) {
            ++kept_[index];
            problems_.push_back(std::move(finding));
            return;
        }
        Unkept& rest = unkept_[index];
        if (rest.count++ == 0) {
            rest.offset = finding.offset;
            rest.severity = finding.severity;
        }
        if (finding.severity == findings::Severity::Error) {
            rest.severity = findings::Severity::Error; // an error among them fails the list
        }
    }

    bool failed() const
    {
        return std::any_of(problems_.begin(), problems_.end(), [](const findings::Diagnostic& d) {
            return d.severity == findings::Severity::Error;
        });
    }

    Separator chooseSeparator(const HeaderSettings& header)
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

    std::size_t firstRecord(std::size_t start) const
    {
        const std::size_t at = text_.find_first_not_of(u"\r\n", start);
        return at == std::u16string::npos ? start : at;
    }

    bool isAside(int column) const
    {
        return std::find(aside_.begin(), aside_.end(), column) != aside_.end();
    }

    // The first two columns that hold no id, note type, deck or tags, unless given.
    void chooseColumns()
    {
        if (options_.columns) {
            first_ = options_.columns->first;
            second_ = options_.columns->second;
            return;
        }
        first_ = 1;
        while (isAside(first_)) {
            ++first_;
        }
        second_ = first_ + 1;
        while (isAside(second_)) {
            ++second_;
        }
    }

    void addRecord(const Record& record)
    {
        const auto needed = static_cast<std::size_t>(std::max(first_, second_));
        if (record.fields.size() < needed) {
            // A list of garbage has this a line.
            std::string reason =
                findings::JoinedMessage({"полей в записи: ", std::to_string(record.fields.size()),
                                         ", а нужен столбец ", std::to_string(needed)});
            if (options_.keepFailed) {
                keepFailed(record, reason, record.offset, true);
            }
            report(Kind::ShortRecord,
                   {record.offset, findings::Severity::Error, std::move(reason)});
            return;
        }
        if (!extraFieldsWarned_) {
            for (std::size_t column = needed + 1; column <= record.fields.size(); ++column) {
                if (!isAside(static_cast<int>(column))) {
                    extraFieldsWarned_ = true;
                    problems_.push_back(
                        {record.fields[column - 1].offset, findings::Severity::Warning,
                         "лишние поля пропускаются, здесь и в других записях: карточка берёт "
                         "столбцы " +
                             std::to_string(first_) + " и " + std::to_string(second_)});
                    break;
                }
            }
        }
        const Field& firstField = record.fields[static_cast<std::size_t>(first_) - 1];
        const Field& secondField = record.fields[static_cast<std::size_t>(second_) - 1];
        for (const Field& field : record.fields) {
            if (field.looseQuote && !looseQuoteWarned_) {
                looseQuoteWarned_ = true;
                problems_.push_back(
                    {field.offset, findings::Severity::Warning,
                     "кавычка в начале поля не закрыта перед разделителем: поле прочитано как "
                     "текст вместе с кавычками, здесь и в других записях"});
            }
        }
        if (side(firstField, firstSide_) && side(secondField, secondSide_)) {
            result_.cards.Add(firstSide_, secondSide_);
            origins_.push_back({firstField.offset, secondField.offset});
        } else if (options_.keepFailed) {
            keepFailed(record, failReason_, failAt_, false);
        }
    }

    // A record that made no card, with its sides' texts as the rules saw them or, where it has
    // not the sides' columns, its whole text; a text's place is its offset until lines are known.
    // In another program's file it stands where its error does, so that the error finds it.
    void keepFailed(const Record& record, const std::string& reason, std::size_t errorAt,
                    bool tooFewFields)
    {
        FailedRecord& failed = result_.failedRecords.emplace_back();
        failed.beforeCard = result_.cards.size();
        failed.line = record.offset;
        failed.reason = reason;
        failed.tooFewFields = tooFewFields;
        const auto fieldText = [&](int column, std::u16string& out) {
            const auto index = static_cast<std::size_t>(column) - 1;
            if (index < record.fields.size()) {
                out = windowText(record.fields[index]);
                return true;
            }
            return false;
        };
        const bool firstThere = fieldText(first_, failed.first);
        const bool secondThere = fieldText(second_, failed.second);
        if (source_ != nullptr) {
            if (!firstThere && !secondThere) {
                for (const Field& field : record.fields) {
                    failed.first += (failed.first.empty() ? u"" : u"\t") + field.Text();
                }
            }
            failed.place = source_->Place(errorAt);
            failed.line = 0;
        } else if (!firstThere && !secondThere) {
            failed.first.assign(text_.substr(record.offset, record.end - record.offset));
        }
    }

    // A field's text as a side shows it: without its quotes and, in HTML, its markup.
    std::u16string windowText(const Field& field) const
    {
        std::u16string text = field.Text();
        if (html_) {
            return CleanHtmlField(text).text;
        }
        return text;
    }

    // The side a field makes, in out; false when it cannot be written as given. The field's
    // text is copied only when it has to change: most sides are plain text as it stands.
    bool side(const Field& field, std::string& out)
    {
        std::u16string& owned = sideText_;
        std::u16string_view text = field.raw;
        if (field.quoted) {
            field.TextInto(owned);
            text = owned;
        }
        if (html_) {
            CleanedField& cleaned = cleaned_;
            CleanHtmlField(text, cleaned);
            std::swap(owned, cleaned.text); // both keep their room for the next side
            text = owned;
            const auto atHtml = [&](std::size_t index) {
                return unitOffset(field, index);
            };
            if (cleaned.picture && !pictureWarned_) {
                pictureWarned_ = true;
                problems_.push_back({atHtml(*cleaned.picture), findings::Severity::Warning,
                                     "картинки не переносятся: <img> пропущена, здесь и в "
                                     "других записях"});
            }
            if (cleaned.cloze && !clozeWarned_) {
                clozeWarned_ = true;
                problems_.push_back({atHtml(*cleaned.cloze), findings::Severity::Warning,
                                     "пропуск {{c1::…}} записан своим текстом, без подсказки, "
                                     "здесь и в других записях"});
            }
        }
        // Where the cleaned text came from is worked out only for a finding, and once a side.
        std::vector<std::size_t> origins;
        const auto at = [&](std::size_t index) {
            if (!html_ || source_ != nullptr) {
                return unitOffset(field, index);
            }
            if (origins.empty()) {
                CleanHtmlField(field.Text(), &origins);
            }
            return TableReader::SourceOffset(field, origins[index]);
        };
        sideFindings_.clear();
        const std::optional<std::u16string_view> written =
            CheckSide(text, SideRules{options_.replaceLt}, owned, sideFindings_);
        for (SideFinding& found : sideFindings_) {
            // What to do about a '<' each program words itself: an option, a setting.
            std::string message = std::move(found.message);
            findings::Remedy remedy;
            if (found.rule == SideRule::LessThan && !html_ && StartsTag(text, found.at)) {
                // The list was HTML: cleaning it as HTML helps, not a stand-in for '<'.
                message = "знак «<» в стороне начинает тег HTML: тренажёр обрезал бы сторону здесь";
                remedy = findings::RemedyKind::ReadAsHtml;
            } else if (found.rule == SideRule::LessThan) {
                message += "; замените его";
                remedy = findings::RemedyKind::ChooseLessThanStand;
            }
            if (found.severity == findings::Severity::Error && options_.keepFailed) {
                failReason_ = message;
                failAt_ = at(found.at);
            }
            report(kindOf(found.rule),
                   {found.rule == SideRule::EmptySide ? field.offset : at(found.at), found.severity,
                    std::move(message), std::move(remedy)});
        }
        if (!written) {
            return false;
        }
        text = *written;
        out.clear();
        if (options_.stored) {
            storedAmpersands(text, at);
            services::AppendUtf8(text, out);
            return true;
        }
        // Each '&' doubled, as the window shows one, written piece by piece rather than through
        // a doubled copy of the text. An '&' is no half of a surrogate pair, and the text holds
        // no lone half: the pieces between convert whole.
        for (std::size_t from = 0;;) {
            const std::size_t amp = text.find(u'&', from);
            services::AppendUtf8(text.substr(from, amp - from), out);
            if (amp == std::u16string_view::npos) {
                return true;
            }
            out += "&&";
            from = amp + 1;
        }
    }

    // A side in the stored form keeps its '&' as written: one not doubled is what the checker
    // warns about, and is warned about here in its words.
    template <typename At> void storedAmpersands(std::u16string_view text, At at)
    {
        for (std::size_t i = text.find(u'&'); i != std::u16string_view::npos;) {
            const findings::Ampersand amp = findings::ReadAmpersand(
                [&](std::size_t j) { return static_cast<char32_t>(text[j]); }, i, text.size());
            if (amp.kind != findings::AmpersandKind::Doubled) {
                report(Kind::Ampersand,
                       {at(i), findings::Severity::Warning,
                        findings::AmpersandMessage(
                            amp.kind, findings::QuoteForMessage(text.substr(i, amp.length)))});
            }
            i = text.find(u'&', i + amp.length);
        }
    }

    // Where unit index of a field stands; a place from another program's file names the field.
    std::size_t unitOffset(const Field& field, std::size_t index) const
    {
        return source_ != nullptr ? field.offset : TableReader::SourceOffset(field, index);
    }

    // The same side text earlier in the list: a learner meets it twice with two answers.
    // The first few are named; the rest are counted at the first of them.
    void duplicates()
    {
        struct Repeat {
            std::size_t later;
            std::size_t earlier;
        };
        struct Found {
            std::uint64_t offset; // a record's key, or a text's packed position
            int which;
            Repeat repeat;
        };
        const CardList& cards = result_.cards;
        if (cards.size() < 2) {
            return;
        }
        // Only the repeats named and the one the rest are counted at are kept, in a heap whose
        // top is the latest of them: a list pasted twice has a repeat for every side. Where
        // --columns names one column twice, both sides of a card stand at one place: the first
        // side goes first.
        const auto before = [](const Found& a, const Found& b) {
            return a.offset != b.offset ? a.offset < b.offset : a.which < b.which;
        };
        std::vector<Found> earliest;
        std::size_t count = 0;
        for (const int which : {0, 1}) {
            const auto sideOf = [&](std::size_t card) {
                return which == 0 ? cards.First(card) : cards.Second(card);
            };
            RepeatIndex index;
            index.Build(cards.size(), sideOf);
            index.ForEachRepeat(sideOf, [&](std::size_t card, std::size_t first) {
                const Found found{
                    origins_[card][static_cast<std::size_t>(which)], which, {card, first}};
                ++count;
                if (earliest.empty()) {
                    earliest.reserve(kRepeatsShown + 1); // the heap's whole room at once
                }
                if (earliest.size() <= kRepeatsShown) {
                    earliest.push_back(found);
                    std::push_heap(earliest.begin(), earliest.end(), before);
                } else if (before(found, earliest.front())) {
                    std::pop_heap(earliest.begin(), earliest.end(), before);
                    earliest.back() = found;
                    std::push_heap(earliest.begin(), earliest.end(), before);
                }
            });
        }
        std::sort_heap(earliest.begin(), earliest.end(), before);
        for (std::size_t i = 0; i < earliest.size() && i < kRepeatsShown; ++i) {
            const Found& f = earliest[i];
            const std::string_view side =
                f.which == 0 ? cards.First(f.repeat.later) : cards.Second(f.repeat.later);
            addRepeat(f.offset,
                      RepeatMessage(
                          f.which, side,
                          earlier(origins_[f.repeat.earlier][static_cast<std::size_t>(f.which)])));
        }
        if (count > kRepeatsShown) {
            const std::size_t rest = count - kRepeatsShown;
            addRepeat(earliest[kRepeatsShown].offset, MoreRepeatsMessage(rest));
        }
    }

    // A repeat's finding at a record's key (another program's file) or a text's position.
    void addRepeat(std::uint64_t at, std::string message)
    {
        if (source_ != nullptr) {
            problems_.push_back(
                {static_cast<std::size_t>(at), findings::Severity::Warning, std::move(message)});
            return;
        }
        result_.findings.push_back({lineOf(at), columnOf(at), findings::Severity::Warning,
                                    std::move(message), std::nullopt});
    }

    std::string earlier(std::uint64_t at) const
    {
        if (source_ != nullptr) {
            return '(' + source_->Place(static_cast<std::size_t>(at)) + ')';
        }
        return "в строке " + std::to_string(lineOf(at));
    }

    MadeCards finish()
    {
        if (source_ != nullptr) {
            sortProblems(); // the repeats' findings came after the others
            result_.findings.reserve(problems_.size());
            for (findings::Diagnostic& d : problems_) {
                result_.findings.push_back({0, 0, d.severity, std::move(d.message),
                                            source_->Place(d.offset), std::move(d.remedy)});
            }
            return std::move(result_);
        }
        // The same for a text's findings, by place.
        const auto byPlace = [](const findings::Finding& a, const findings::Finding& b) {
            return a.line != b.line ? a.line < b.line : a.column < b.column;
        };
        std::vector<findings::Finding>& findings = result_.findings;
        if (!std::is_sorted(findings.begin(), findings.end(), byPlace)) {
            std::stable_sort(findings.begin(), findings.end(), byPlace);
        }
        // So that a program showing the cards can put each finding on its card's row.
        result_.cardLines.reserve(origins_.size());
        for (const auto& origin : origins_) {
            result_.cardLines.push_back(lineOf(origin[0]));
        }
        return std::move(result_);
    }

    std::u16string text_;
    const MakeOptions& options_;
    RecordSource* source_ = nullptr;
    bool html_ = false;
    std::vector<int> aside_;
    int first_ = 1;
    int second_ = 2;
    bool extraFieldsWarned_ = false;
    bool looseQuoteWarned_ = false;
    bool pictureWarned_ = false;
    bool clozeWarned_ = false;
    std::string firstSide_; // the sides of the record being read, kept for their room
    std::string secondSide_;
    std::u16string sideText_; // a side's text where it has to change, kept for its room
    std::vector<SideFinding> sideFindings_; // the same for a side's findings
    std::string failReason_; // why the last side could not be written, for a failed record
    std::size_t failAt_ = 0; // and where its error stands
    CleanedField cleaned_;   // the same for the HTML cleaner's
    std::vector<findings::Diagnostic> problems_;
    struct Unkept {
        std::size_t count = 0;
        std::size_t offset = 0; // the first of them
        findings::Severity severity = findings::Severity::Warning;
    };
    std::array<std::size_t, static_cast<std::size_t>(Kind::Count)> kept_{};
    std::array<Unkept, static_cast<std::size_t>(Kind::Count)> unkept_{};
    // Where each card's fields start: a record's key in another program's file; in a text the
    // offsets, then their packed positions (placesToPositions).
    std::vector<std::array<std::uint64_t, 2>> origins_;
    MadeCards result_;
};

} // namespace

MadeCards MakeCards(std::string bytes, const MakeOptions& options)
{
    InputText input = DecodeInput(bytes, options.encoding);
    if (input.problem) {
        MadeCards result;
        result.failed = true;
        result.findings.push_back(*input.problem);
        result.read.encoding = input.encoding;
        return result;
    }
    const std::size_t inputBytes = bytes.size();
    // The decoded text is all that is needed from here. Swapped out rather than assigned an
    // empty string, which would keep the buffer: a copy of the input through the peak.
    std::string().swap(bytes);
    MadeCards made = Maker(std::move(input.text), inputBytes, options).Run();
    made.read.encoding = input.encoding;
    if (input.warning) {
        made.findings.insert(made.findings.begin(), std::move(*input.warning));
    }
    return made;
}

MadeCards MakeCards(RecordSource& source, const MakeOptions& options)
{
    return Maker(source, options).RunRecords();
}

} // namespace reading
