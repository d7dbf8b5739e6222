// SPDX-License-Identifier: MIT
#include "CardRules.h"

#include "RepeatIndex.h"
#include "SideHints.h"
#include "findings/Ampersands.h"
#include "findings/TerminalText.h"
#include "services/TextDecoding.h"
#include "services/Utf8.h"

#include <algorithm>
#include <utility>

namespace reading {
namespace {

// Repeats past this many in a file are summed up in one line: a list pasted twice would
// otherwise bury every other finding.
constexpr std::size_t kRepeatsShown = 20;

// The names of the kinds a file can have on every line, for the line that counts the rest: five
// million short lines would otherwise keep five million messages, gigabytes for 10 MB.
constexpr std::array<const char*, 6> kKindNames = {
    "записи, в которых меньше полей, чем нужно",
    "половины суррогатных пар",
    "знаки «<» в сторонах",
    "пустые стороны",
    "слова, смешивающие латинские и кириллические буквы",
    "одиночные «&» в сторонах"};

// Room for the findings of a list made at once, rather than growing through one, two, four...
constexpr std::size_t kFindingsRoom = 8;

} // namespace

CardRules::CardRules(const MakeOptions& options) : options_(options)
{
    problems_.reserve(kFindingsRoom);
}

CardRules::Kind CardRules::kindOf(SideRule rule)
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

void CardRules::closeCounts()
{
    static_assert(kKindNames.size() == static_cast<std::size_t>(Kind::Count));
    for (std::size_t kind = 0; kind < unkept_.size(); ++kind) {
        const Unkept& rest = unkept_[kind];
        if (rest.count > 0) {
            problems_.push_back(
                {rest.offset, rest.severity, findings::MoreOfAKind(rest.count, kKindNames[kind])});
        }
    }
    if (result_.cards.size() == 0 && !failed()) {
        problems_.push_back({0, findings::Severity::Error, "во входном файле нет ни одной записи"});
    }
    // The repeats found later are warnings only.
    result_.failed = failed();
}

bool CardRules::skipLeading(LeadingRows& leading, const Record& record)
{
    std::optional<std::string> warning;
    const bool skip = leading.Skip(record, warning);
    if (warning) { // a row of headings taken away, which may have been a card
        problems_.push_back({record.offset, findings::Severity::Warning, std::move(*warning),
                             findings::RemedyKind::HeadingRowIsCard});
    }
    return skip;
}

bool CardRules::isAside(int column) const
{
    return std::find(aside_.begin(), aside_.end(), column) != aside_.end();
}

// The first two columns that hold no id, note type, deck or tags, unless given.
void CardRules::chooseColumns()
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

void CardRules::addRecord(const Record& record)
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
        report(Kind::ShortRecord, {record.offset, findings::Severity::Error, std::move(reason),
                                   findings::RemedyKind::TypeMissingSide});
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

// A record that made no card, with its sides' texts as the rules saw them; where it stands and
// its text where it has not the sides' columns the path says.
void CardRules::keepFailed(const Record& record, const std::string& reason, std::size_t errorAt,
                           bool tooFewFields)
{
    FailedRecord& failed = result_.failedRecords.emplace_back();
    failed.beforeCard = result_.cards.size();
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
    placeFailed(failed, record, errorAt, !firstThere && !secondThere);
}

// A field's text as a side shows it: without its quotes and, in HTML, its markup.
std::u16string CardRules::windowText(const Field& field) const
{
    std::u16string text = field.Text();
    if (html_) {
        return CleanHtmlField(text).text;
    }
    return text;
}

// The side a field makes, in out; false when it cannot be written as given. The field's
// text is copied only when it has to change: most sides are plain text as it stands.
bool CardRules::side(const Field& field, std::string& out)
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
            return unitAt(field, index);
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
        return cleanedAt(field, index, origins);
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
        report(kindOf(found.rule), {found.rule == SideRule::EmptySide ? field.offset : at(found.at),
                                    found.severity, std::move(message), std::move(remedy)});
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
template <typename At> void CardRules::storedAmpersands(std::u16string_view text, At at)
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

// A finding of a kind that may come on every line: the first few are kept, the rest
// counted at the first of them.
void CardRules::report(Kind kind, findings::Diagnostic finding)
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

bool CardRules::failed() const
{
    return std::any_of(problems_.begin(), problems_.end(), [](const findings::Diagnostic& d) {
        return d.severity == findings::Severity::Error;
    });
}

// Findings come in input order but for the few found out of it: sorting, which takes a
// buffer of them all, is done only then.
void CardRules::sortProblems()
{
    const auto byOffset = [](const findings::Diagnostic& a, const findings::Diagnostic& b) {
        return a.offset < b.offset;
    };
    if (!std::is_sorted(problems_.begin(), problems_.end(), byOffset)) {
        std::stable_sort(problems_.begin(), problems_.end(), byOffset);
    }
}

// The same side text earlier in the list: a learner meets it twice with two answers.
// The first few are named; the rest are counted at the first of them.
void CardRules::duplicates()
{
    struct Repeat {
        std::size_t later;
        std::size_t earlier;
    };
    struct Found {
        std::uint64_t offset; // the card's origin: a RecordPlace or a PackedPosition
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
        addRepeat(
            f.offset,
            RepeatMessage(f.which, side,
                          earlier(origins_[f.repeat.earlier][static_cast<std::size_t>(f.which)])));
    }
    if (count > kRepeatsShown) {
        const std::size_t rest = count - kRepeatsShown;
        addRepeat(earliest[kRepeatsShown].offset, MoreRepeatsMessage(rest));
    }
}

} // namespace reading
