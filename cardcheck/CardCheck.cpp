// SPDX-License-Identifier: MIT
#include "CardCheck.h"

#include "deck/CardFileReader.h"
#include "deck/TextPosition.h"
#include "findings/Ampersands.h"
#include "findings/Finding.h"
#include "findings/FindingCap.h"
#include "findings/MixedScriptWords.h"
#include "findings/Repeats.h"
#include "findings/TerminalText.h"
#include "services/TextDecoding.h"
#include "services/Utf8.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <span>
#include <type_traits>
#include <utility>

namespace cardcheck {
namespace {

using services::ToUtf8;
// Messages a file can hold every few bytes are string literals ("…"s), whose length is known
// without counting it again for each.
using namespace std::string_literals;

// Quoted text from the file is cut to this many characters: a side can be megabytes long.
constexpr std::size_t kQuotedCharacters = 80;

std::string quoted(std::u16string_view text)
{
    return findings::QuoteForMessage(text, kQuotedCharacters);
}

// Russian agreement: 1 тег, 2 тега, 5 тегов, 21 тег.
std::string counted(std::size_t n, const char* one, const char* few, const char* many)
{
    const std::size_t tens = n % 100;
    const std::size_t units = n % 10;
    const char* word = (tens >= 11 && tens <= 14)   ? many
                       : units == 1                 ? one
                       : (units >= 2 && units <= 4) ? few
                                                    : many;
    return std::to_string(n) + " " + word;
}

std::string cardTags(std::size_t n)
{
    return counted(n, "тег", "тега", "тегов") + " <card sides=\"2\">";
}

// A literal, not a string: it goes into one message, made once.
const char* encodingName(services::TextEncoding encoding)
{
    switch (encoding) {
    case services::TextEncoding::Utf8WithMark:
        return "UTF-8 с меткой порядка байтов";
    case services::TextEncoding::Utf16LeWithMark:
        return "UTF-16 LE с меткой порядка байтов";
    case services::TextEncoding::Utf16BeWithMark:
        return "UTF-16 BE с меткой порядка байтов";
    case services::TextEncoding::Utf8WithoutMark:
        return "UTF-8 без метки порядка байтов";
    case services::TextEncoding::Windows1251:
        return "Windows-1251 (байты файла — не UTF-8)";
    }
    return "";
}

// The text the checker looks at: the file's bytes for UTF-8 and Windows-1251, as the trainer
// reads them, or the decoded text of a UTF-16 file. Offsets are in its units throughout.
template <typename Unit> struct CheckedText {
    using View = std::basic_string_view<Unit>;

    View units;
    deck::TextUnits kind;
    std::u16string (*decode)(View);

    std::size_t size() const { return units.size(); }

    // The character that starts at i and how many units it takes. Text that reaches here is
    // valid in its encoding, except UTF-16, whose lone surrogates are taken as they are.
    char32_t at(std::size_t i, std::size_t& length) const
    {
        const auto lead = static_cast<std::make_unsigned_t<Unit>>(units[i]);
        length = 1;
        if (kind == deck::TextUnits::SingleByte) {
            return services::Windows1251Char(static_cast<unsigned char>(lead));
        }
        if (kind == deck::TextUnits::Utf16 || lead < 0x80) {
            return lead;
        }
        length = std::min(services::Utf8LengthByLead(lead), units.size() - i);
        char32_t c = services::Utf8LeadBits(lead, length);
        for (std::size_t k = 1; k < length; ++k) {
            c = services::AppendUtf8Continuation(
                c, static_cast<std::make_unsigned_t<Unit>>(units[i + k]));
        }
        return c;
    }

    std::string quote(std::size_t offset, std::size_t length) const
    {
        offset = std::min(offset, units.size());
        length = std::min(length, units.size() - offset);
        if constexpr (std::is_same_v<Unit, char>) {
            // UTF-8 that reaches here was found valid: it is quoted as it lies.
            if (kind == deck::TextUnits::Utf8) {
                return findings::QuoteUtf8ForMessage(units.substr(offset, length),
                                                     kQuotedCharacters);
            }
        }
        // Decode no more than a quote shows, and one character more to tell it was cut.
        std::size_t end = offset;
        std::size_t step = 0;
        for (std::size_t chars = 0; end < offset + length && chars <= kQuotedCharacters; ++chars) {
            at(end, step);
            end += step;
        }
        return quoted(decode(units.substr(offset, end - offset)));
    }
};

// The label and the button both read '&' as an accelerator mark. Reports the '&' at i unless
// it is doubled; returns where to go on.
template <typename Unit, typename Report>
std::size_t ampersandAt(const CheckedText<Unit>& text, std::size_t i, std::size_t end,
                        Report report)
{
    const findings::Ampersand amp = findings::ReadAmpersand(
        [&](std::size_t j) {
            std::size_t step = 0;
            return text.at(j, step);
        },
        i, end);
    if (amp.kind != findings::AmpersandKind::Doubled) {
        report(i,
               findings::AmpersandMessage(amp.kind, amp.kind == findings::AmpersandKind::Reference
                                                        ? text.quote(i, amp.length)
                                                        : std::string()));
    }
    return i + amp.length;
}

// The checker decodes only pieces it quotes; for valid UTF-8 the lenient decoder is exact.
std::u16string copyUtf16(std::u16string_view text)
{
    return std::u16string(text);
}

// The kinds of finding a file can have on every card or side, each shown up to
// findings::kShownOfAKind times and the rest counted in one line.
enum class Kind { Stop, LoneSide, EmptySide, Repeat, MixedScript, Ampersand, Count };

constexpr std::array<const char*, static_cast<std::size_t>(Kind::Count)> kKindNames = {
    "мест, где тренажёр остановился бы",
    "первые стороны без вторых",
    "пустые стороны",
    "повторы сторон",
    "слова, смешивающие латинские и кириллические буквы",
    "одиночные «&» и нераскрытые ссылки"};

// One thing the walk reports: the list of the report it comes from and its index there; a
// side's index is its card's.
struct Event {
    // At one offset the kinds go out in this order: a stop first, the side that starts there
    // last.
    enum Kind { Stop, LoneSide, TableFull, FirstSide, SecondSide };
    static constexpr int kKinds = SecondSide + 1;

    Kind kind;
    std::size_t index;
};

// The report's stops, lone sides, table-full point and cards' sides as one list in file order,
// read front to back. Each of those lists is in file order already, so the next event is the
// earliest of their next ones: no sorted copy of them all, which would cost 16 bytes or more a
// side.
class EventsInFileOrder {
public:
    explicit EventsInFileOrder(const deck::CardReadReport& report) : report_(report)
    {
        if (report.tableFullAt) {
            tableFull_ = std::span<const std::size_t>(&*report.tableFullAt, 1);
        }
    }

    std::optional<Event> Next()
    {
        std::optional<Event> earliest;
        std::size_t earliestOffset = 0;
        // The kinds are asked in their order, and only an offset less than the earliest so far
        // wins: at one offset, the earlier kind goes first.
        const auto consider = [&](Event::Kind kind, const auto& list, auto offsetOf) {
            const std::size_t index = next_[kind];
            if (index < list.size() && (!earliest || offsetOf(list[index]) < earliestOffset)) {
                earliest = Event{kind, index};
                earliestOffset = offsetOf(list[index]);
            }
        };
        consider(Event::Stop, report_.stops,
                 [](const deck::ReadStop& stop) { return stop.offset; });
        consider(Event::LoneSide, report_.loneSides,
                 [](const deck::LoneSide& side) { return side.offset; });
        consider(Event::TableFull, tableFull_, [](std::size_t offset) { return offset; });
        consider(Event::FirstSide, report_.cards,
                 [](const deck::CardSpan& card) { return card.first.offset; });
        consider(Event::SecondSide, report_.cards,
                 [](const deck::CardSpan& card) { return card.second.offset; });
        if (earliest) {
            ++next_[earliest->kind];
        }
        return earliest;
    }

private:
    const deck::CardReadReport& report_;
    std::span<const std::size_t> tableFull_; // the table-full point as a list of none or one
    std::array<std::size_t, Event::kKinds> next_{};
};

// The repeats of one side (first or second) across the cards, as the walk passes them in
// order. A repeat's slot holds the first card with its text, and that card's slot is marked
// as repeated; once the walk has passed that card, its slot holds the line its repeats name.
// No repeat names another repeat, so a repeat's own slot is never read as a line.
class SideRepeats {
public:
    explicit SideRepeats(std::vector<std::size_t> earliestSame) : slots_(std::move(earliestSame))
    {
        // A first card comes before its repeats and has no earlier one: its slot, passed
        // already, is free for the mark.
        for (std::size_t card = 0; card < slots_.size(); ++card) {
            if (slots_[card] != findings::kNoEarlier) {
                slots_[slots_[card]] = kRepeated;
            }
        }
    }

    // As the walk passes the card's side: for a repeat, the line of the first side with its
    // text; for any other side none. lineOf() is asked only of a side that has repeats: the
    // line cursor need not pass the end of a file whose last sides have none.
    template <typename LineOf> std::optional<std::size_t> Pass(std::size_t card, LineOf lineOf)
    {
        const std::size_t first = slots_[card];
        if (first == kRepeated) {
            slots_[card] = lineOf();
        } else if (first != findings::kNoEarlier) {
            return slots_[first];
        }
        return std::nullopt;
    }

private:
    // Past any card and any line: a file has fewer of either than this.
    static constexpr std::size_t kRepeated = findings::kNoEarlier - 1;

    std::vector<std::size_t> slots_;
};

// Finds what the trainer reads and what looks wrong, and hands the findings on in file
// order. Everything is found in passes forward through the text; positions become lines and
// columns in one more forward pass as the findings go out, so no shape of file makes the
// work grow faster than the file.
template <typename Unit> class Checker {
public:
    using View = std::basic_string_view<Unit>;

    Checker(CheckedText<Unit> text, const FindingSink& sink, CheckResult& result)
        : text_(text), sink_(sink), result_(result), cursor_(text.units, text.kind)
    {}

    // Reads as the trainer does, then reports: encoding first, what the trainer does, then
    // every finding by its place.
    void Run(const char* encoding, bool hasText)
    {
        deck::CardReadReport report;
        const deck::CardReadOptions options{&report, true};
        std::optional<std::u16string> caption;
        if constexpr (std::is_same_v<Unit, char>) {
            caption = deck::ReadCardBytes(text_.units, text_.kind == deck::TextUnits::SingleByte,
                                          result_.trained, options);
        } else {
            caption = deck::ReadCardText(text_.units, result_.trained, options);
        }
        info(findings::JoinedMessage({"кодировка: ", encoding}));
        info(caption ? findings::JoinedMessage({"кнопка открытия покажет ", quoted(*caption)})
                     : std::string("надпись кнопки открытия не изменится"));
        const int trainedCards = (result_.trained.max_rec + 1) / 2;
        info(findings::JoinedMessage(
            {"тренажёр прочитает карточек: ", std::to_string(trainedCards)}));

        if (!hasText) {
            emit(0, Severity::Error, "файл пуст: карточек нет");
            return;
        }
        if (trainedCards == 0 && report.declarationMatched && report.stops.empty()) {
            emit(0, Severity::Error, "в файле нет ни одной карточки");
        }
        if (caption && report.listTagOffset) {
            ampersands(*caption, *report.listTagOffset);
            formatCharacters(*caption, *report.listTagOffset);
        }
        walk(report);
        moreOfEachKind();
    }

    // The place of the first byte after a UTF-8 mark that is not UTF-8.
    void InvalidUtf8(std::size_t offset, unsigned char byte)
    {
        deck::ReadCardBytes({}, false, result_.trained); // no text: no cards, as the trainer reads
        info(findings::JoinedMessage(
            {"кодировка: ", encodingName(services::TextEncoding::Utf8WithMark)}));
        info("надпись кнопки открытия не изменится");
        info("тренажёр прочитает карточек: 0");
        emit(offset, Severity::Error,
             findings::BadByteMessage(byte, findings::kNotUtf8AfterMark) +
                 ": тренажёр не прочитает ни одной карточки");
    }

private:
    void info(std::string message)
    {
        sink({1, 1, Severity::Info, std::move(message), std::nullopt});
    }

    void sink(const Finding& finding)
    {
        result_.lossOrDoubt = result_.lossOrDoubt || finding.severity != Severity::Info;
        sink_(finding);
    }

    // Offsets come here in increasing order.
    void emit(std::size_t offset, Severity severity, std::string message)
    {
        const deck::LineColumn at = cursor_.At(offset);
        sink({at.line, at.column, severity, std::move(message), std::nullopt});
    }

    // A finding of a kind that can come on every card: past the first of its kind it is only
    // counted, at the place of the first one not shown.
    void emit(Kind kind, std::size_t offset, Severity severity, std::string message)
    {
        Unshown& rest = unshown_[static_cast<std::size_t>(kind)];
        if (rest.shown < findings::kShownOfAKind) {
            ++rest.shown;
            emit(offset, severity, std::move(message));
        } else if (rest.count++ == 0) {
            rest.at = cursor_.At(offset);
            rest.severity = severity;
        }
    }

    // After every finding: one line for each kind with findings not shown.
    void moreOfEachKind()
    {
        for (std::size_t kind = 0; kind < unshown_.size(); ++kind) {
            const Unshown& rest = unshown_[kind];
            if (rest.count > 0) {
                sink({rest.at.line, rest.at.column, rest.severity,
                      findings::MoreOfAKind(rest.count, kKindNames[kind]), std::nullopt});
            }
        }
    }

    // Every event of the reading in file order, each with its findings.
    void walk(const deck::CardReadReport& report)
    {
        SideRepeats firsts(earliestSame(report, &deck::CardSpan::first));
        SideRepeats seconds(earliestSame(report, &deck::CardSpan::second));
        EventsInFileOrder events(report);
        while (const std::optional<Event> event = events.Next()) {
            switch (event->kind) {
            case Event::Stop:
                stop(report.stops[event->index]);
                break;
            case Event::LoneSide:
                loneSide(report.loneSides[event->index]);
                break;
            case Event::TableFull:
                tableFull(*report.tableFullAt);
                break;
            case Event::FirstSide:
                side(report.cards[event->index].first, event->index, firsts, "первая");
                break;
            case Event::SecondSide:
                side(report.cards[event->index].second, event->index, seconds, "вторая");
                break;
            }
        }
    }

    void stop(const deck::ReadStop& stop)
    {
        std::string message = stop.expected.empty()                    ? listClosed(stop)
                              : stop.expected == deck::kDeclarationTag ? noDeclaration(stop)
                              : stop.trainerStopsHere                  ? trainerStopsHere(stop)
                                                                       : alsoFoundHere(stop);
        emit(Kind::Stop, stop.offset, Severity::Error, std::move(message));
    }

    // Card tags follow the list's end tag.
    std::string listClosed(const deck::ReadStop& stop)
    {
        std::string message = "список закрыт тегом ";
        message += foundTag(stop);
        appendUnread(message, stop);
        return message;
    }

    std::string noDeclaration(const deck::ReadStop& stop) const
    {
        std::string message;
        if (endOfText(stop)) {
            message = "в файле нет ни одного тега";
        } else {
            message = "первым должен быть тег ";
            message += quoted(stop.expected);
            message += ", а найден ";
            message += foundTag(stop);
        }
        message += ": тренажёр не прочитает ни одной карточки";
        return message;
    }

    std::string trainerStopsHere(const deck::ReadStop& stop)
    {
        std::string message = "чтение останавливается здесь: найден ";
        appendFoundInstead(message, stop);
        appendUnread(message, stop);
        return message;
    }

    // A break past the trainer's stop, where the checker read on from the next card tag.
    std::string alsoFoundHere(const deck::ReadStop& stop) const
    {
        std::string message = "и здесь найден ";
        appendFoundInstead(message, stop);
        return message;
    }

    static bool endOfText(const deck::ReadStop& stop)
    {
        return stop.atEndOfText && stop.foundLength <= 1;
    }

    std::string foundTag(const deck::ReadStop& stop) const
    {
        return text_.quote(stop.offset, std::max<std::size_t>(stop.foundLength, 1));
    }

    void appendFoundInstead(std::string& message, const deck::ReadStop& stop) const
    {
        if (endOfText(stop)) {
            message += "конец файла";
        } else {
            message += "тег ";
            message += foundTag(stop);
        }
        message += ", а ожидался ";
        message += quoted(stop.expected);
    }

    // The card tags after the stop, which the trainer never reaches.
    void appendUnread(std::string& message, const deck::ReadStop& stop)
    {
        if (const std::size_t further = cardTagsFrom(stop.offset + 1)) {
            message += "; дальше в файле ещё ";
            message += cardTags(further);
            message += ": их тренажёр не прочитает";
        }
    }

    void loneSide(const deck::LoneSide& side)
    {
        emit(Kind::LoneSide, side.offset, Severity::Warning,
             side.trained ? "первая сторона без второй: тренажёр её отбросит"s
                          : "первая сторона без второй"s);
    }

    void tableFull(std::size_t offset)
    {
        emit(offset, Severity::Warning,
             "тренируются только первые 512 карточек: отсюда тренажёр не прочитает ещё " +
                 cardTags(cardTagsFrom(offset)));
    }

    // Card tags at or after offset, as written, whether or not they start a card. Asked for
    // with offsets in increasing order, so the text is searched once.
    std::size_t cardTagsFrom(std::size_t offset)
    {
        if (!cardTagTotal_) {
            // Made only here: most files have no stop to count card tags after.
            cardTag_.assign(deck::kCardTag.begin(), deck::kCardTag.end());
            cardTagTotal_ = 0;
            for (std::size_t at = text_.units.find(cardTag_); at != View::npos;
                 at = text_.units.find(cardTag_, at + cardTag_.size())) {
                ++*cardTagTotal_;
            }
            nextCardTag_ = text_.units.find(cardTag_);
        }
        while (nextCardTag_ != View::npos && nextCardTag_ < offset) {
            ++cardTagsBefore_;
            nextCardTag_ = text_.units.find(cardTag_, nextCardTag_ + cardTag_.size());
        }
        return *cardTagTotal_ - cardTagsBefore_;
    }

    View sideUnits(const deck::SideSpan& span) const
    {
        return text_.units.substr(span.offset, span.length);
    }

    std::vector<std::size_t> earliestSame(const deck::CardReadReport& report,
                                          deck::SideSpan deck::CardSpan::*which) const
    {
        return findings::EarliestSameText(report.cards.size(), [&](std::size_t card) {
            return sideUnits(report.cards[card].*which);
        });
    }

    // One side's findings in the order of their places: the side's start holds the empty
    // side and the repeat, after anything else found at that very place.
    void side(const deck::SideSpan& span, std::size_t card, SideRepeats& repeats, const char* which)
    {
        const std::optional<std::size_t> earlierLine =
            repeats.Pass(card, [&] { return cursor_.At(span.offset).line; });
        if (span.length == 0) {
            emit(Kind::EmptySide, span.offset, Severity::Warning, "пустая сторона"s);
            return;
        }
        bool repeatPending = earlierLine.has_value();
        const auto reportRepeat = [&] {
            if (repeatPending) {
                repeatPending = false;
                emit(Kind::Repeat, span.offset, Severity::Warning,
                     findings::JoinedMessage(
                         {which, " сторона ", text_.quote(span.offset, span.length),
                          " уже была в строке ", std::to_string(*earlierLine)}));
            }
        };
        scanSide(span.offset, span.length, [&](std::size_t at, Kind kind, std::string message) {
            if (at > span.offset) {
                reportRepeat();
            }
            emit(kind, at, Severity::Warning, std::move(message));
        });
        reportRepeat();
    }

    // Ampersands and words of mixed scripts, in one pass, found in the order of their places.
    template <typename Report> void scanSide(std::size_t offset, std::size_t length, Report report)
    {
        const std::size_t end = offset + length;
        findings::ScanMixedScriptWords(
            offset, end, [this](std::size_t i, std::size_t& step) { return text_.at(i, step); },
            [&](std::size_t start, std::size_t wordEnd) {
                report(start, Kind::MixedScript,
                       findings::JoinedMessage({"слово ", text_.quote(start, wordEnd - start),
                                                " смешивает латинские и кириллические буквы"}));
            },
            [&](std::size_t i, char32_t c, std::size_t step) {
                return c == U'&' ? ampersandAt(text_, i, end,
                                               [&](std::size_t at, std::string message) {
                                                   report(at, Kind::Ampersand, std::move(message));
                                               })
                                 : i + step;
            });
    }

    // The caption's findings all point at the list tag: its positions are not the file's.
    void ampersands(const std::u16string& caption, std::size_t listTag)
    {
        const CheckedText<char16_t> text{caption, deck::TextUnits::Utf16, copyUtf16};
        for (std::size_t i = 0; i < caption.size();) {
            if (caption[i] != u'&') {
                ++i;
                continue;
            }
            i = ampersandAt(text, i, caption.size(), [&](std::size_t, std::string message) {
                emit(Kind::Ampersand, listTag, Severity::Warning, std::move(message));
            });
        }
    }

    // Bidi controls and other invisible format characters (Unicode's Cf) would reorder or hide
    // what the open button says; the trainer shows each as U+FFFD instead.
    void formatCharacters(const std::u16string& caption, std::size_t listTag)
    {
        static constexpr std::pair<char32_t, char32_t> kFormat[] = {
            {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},
            {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},
            {0x200B, 0x200F},   {0x202A, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F},
            {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD},
            {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
            {0xE0020, 0xE007F},
        };
        std::size_t count = 0;
        char32_t first = 0;
        for (std::size_t i = 0; i < caption.size(); ++i) {
            char32_t c = caption[i];
            if (services::IsHighSurrogate(c) && i + 1 < caption.size() &&
                services::IsLowSurrogate(caption[i + 1])) {
                c = services::CombineSurrogates(c, caption[++i]);
            }
            for (const auto& [low, high] : kFormat) {
                if (c >= low && c <= high) {
                    first = count++ == 0 ? c : first;
                    break;
                }
            }
        }
        if (count > 0) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(first));
            emit(listTag, Severity::Warning,
                 "имя списка содержит " +
                     counted(count, "невидимый управляющий знак", "невидимых управляющих знака",
                             "невидимых управляющих знаков") +
                     " (первый — " + code +
                     "): кнопка открытия покажет каждый как «\uFFFD», а не применит");
        }
    }

    struct Unshown {
        std::size_t shown = 0;
        std::size_t count = 0; // past those shown
        deck::LineColumn at{};
        Severity severity = Severity::Warning;
    };

    CheckedText<Unit> text_;
    std::array<Unshown, static_cast<std::size_t>(Kind::Count)> unshown_{};
    const FindingSink& sink_;
    CheckResult& result_;
    deck::LineCursor<Unit> cursor_;
    std::basic_string<Unit> cardTag_;
    std::optional<std::size_t> cardTagTotal_;
    std::size_t nextCardTag_ = View::npos;
    std::size_t cardTagsBefore_ = 0;
};

} // namespace

CheckResult CheckCardBytes(std::string_view bytes, const FindingSink& sink)
{
    CheckResult result;
    const services::EncodingChoice choice = services::ChooseEncoding(bytes);
    const char* const encoding = encodingName(choice.encoding);
    if (choice.encoding == services::TextEncoding::Utf16LeWithMark ||
        choice.encoding == services::TextEncoding::Utf16BeWithMark) {
        const std::u16string text = services::DecodeText(bytes).text;
        Checker<char16_t>({text, deck::TextUnits::Utf16, copyUtf16}, sink, result)
            .Run(encoding, !text.empty());
        return result;
    }
    const std::string_view body = bytes.substr(choice.markLength);
    if (choice.invalidUtf8Offset) {
        // The trainer reads no text at all; the place is that of the bad byte.
        const std::size_t bad = *choice.invalidUtf8Offset - choice.markLength;
        Checker<char>({body, deck::TextUnits::Utf8, services::FromUtf8}, sink, result)
            .InvalidUtf8(bad, static_cast<unsigned char>(body[bad]));
        return result;
    }
    const bool cp1251 = choice.encoding == services::TextEncoding::Windows1251;
    Checker<char>({body, cp1251 ? deck::TextUnits::SingleByte : deck::TextUnits::Utf8,
                   cp1251 ? services::DecodeWindows1251 : services::FromUtf8},
                  sink, result)
        .Run(encoding, !body.empty() && !bytes.empty());
    return result;
}

CheckResult CheckCardBytes(std::string_view bytes)
{
    std::vector<Finding> findings;
    CheckResult result =
        CheckCardBytes(bytes, [&](const Finding& finding) { findings.push_back(finding); });
    result.findings = std::move(findings);
    return result;
}

std::string FormatFinding(const std::string& file, const Finding& finding)
{
    std::string line;
    findings::AppendFinding(line, findings::EscapeForTerminal(file), finding);
    return line;
}

} // namespace cardcheck
