// SPDX-License-Identifier: MIT
#include "CardCheck.h"

#include "deck/CardFileReader.h"
#include "deck/TextPosition.h"
#include "platform/TextDecoding.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace vuvcheck {
namespace {

using platform::ToUtf8;

// A finding before its offset is turned into a line and a column.
struct Placed {
    // Index into the decoded UTF-16 text; finish turns it into a line and column through the
    // LineIndex.
    std::size_t offset;
    Severity severity;
    std::string message;
};

// Converts to UTF-8 and wraps the text in «», leaving it as it is, with no escaping or cutting.
std::string quoted(std::u16string_view text)
{
    return "«" + ToUtf8(text) + "»";
}

// Russian agreement: 1 тег, 2 тега, 5 тегов, 21 тег.
std::string counted(std::size_t n, const char* one, const char* few, const char* many)
{
    // Teens take the many form whatever their last digit: 12 and 112 give тегов, 21 gives тег, 3
    // gives тега, 25 gives тегов.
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
    // Names the tag literally, so 3 reads as "3 тега <card sides="2">".
    return counted(n, "тег", "тега", "тегов") + " <card sides=\"2\">";
}

std::string encodingName(platform::TextEncoding encoding)
{
    switch (encoding) {
    case platform::TextEncoding::Utf8WithMark:
        return "UTF-8 с меткой порядка байтов";
    case platform::TextEncoding::Utf16LeWithMark:
        return "UTF-16 LE с меткой порядка байтов";
    case platform::TextEncoding::Utf16BeWithMark:
        return "UTF-16 BE с меткой порядка байтов";
    case platform::TextEncoding::Utf8WithoutMark:
        return "UTF-8 без метки порядка байтов";
    case platform::TextEncoding::Windows1251:
        return "Windows-1251 (байты файла — не UTF-8)";
    }
    // Reached only for a value outside the listed cases; the message then ends after the colon.
    return {};
}

std::vector<std::size_t> offsetsOf(std::u16string_view text, std::u16string_view what)
{
    std::vector<std::size_t> offsets;
    // Each search resumes after the previous match, so matches never overlap and offsets come out
    // ascending, which the binary search in cardTagsFrom relies on.
    for (std::size_t at = text.find(what); at != std::u16string_view::npos;
         at = text.find(what, at + what.size())) {
        offsets.push_back(at);
    }
    return offsets;
}

bool isLatinLetter(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
           (c >= 0x00C0 && c <= 0x024F && c != 0x00D7 && c != 0x00F7);
}

bool isCyrillicLetter(char16_t c)
{
    return c >= 0x0400 && c <= 0x04FF;
}

bool isAsciiAlnum(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// Length of an entity reference such as "&amp;" or "&#1071;" at i, or 0.
std::size_t entityLength(std::u16string_view text, std::size_t i)
{
    // An optional '#' for numeric references, then at least one ASCII letter or digit, then ';'.
    std::size_t j = i + 1;
    if (j < text.size() && text[j] == u'#') {
        ++j;
    }
    const std::size_t nameStart = j;
    while (j < text.size() && isAsciiAlnum(text[j])) {
        ++j;
    }
    // "&amp;" gives 5 and "&#1071;" gives 7; "&;", "&#;" or a name running to the end of the text
    // give 0.
    return j > nameStart && j < text.size() && text[j] == u';' ? j - i + 1 : 0;
}

class Checker {
public:
    explicit Checker(std::string_view bytes) : bytes_(bytes) {}

    CheckResult Run()
    {
        // Decoding picks the encoding; every later offset refers to text_, not to bytes_.
        platform::DecodedText decoded = platform::DecodeText(bytes_);
        text_ = std::move(decoded.text);
        info("кодировка: " + encodingName(decoded.encoding));

        deck::CardReadReport report;
        // One read fills result_.trained and records in report the stops, cards, lone sides and
        // table limit that the later checks use.
        const auto caption = deck::ReadCardText(text_, result_.trained, {&report, true});
        info(caption ? "кнопка открытия покажет " + quoted(*caption)
                     : std::string("надпись кнопки открытия не изменится"));
        if (caption && report.listTagOffset) {
            ampersands(*caption, *report.listTagOffset, false);
        }
        // Counts pairs of records up to max_rec: 5 gives (5 + 1) / 2 = 3, and -1 gives 0.
        const int trainedCards = (result_.trained.max_rec + 1) / 2;
        info("тренажёр прочитает карточек: " + std::to_string(trainedCards));

        // A bad UTF-8 byte, an empty file and a readable file are exclusive cases: only the last
        // gets the structure and side checks.
        if (decoded.invalidUtf8Offset) {
            invalidUtf8(*decoded.invalidUtf8Offset);
        } else if (bytes_.empty() || text_.empty()) {
            place(0, Severity::Error, "файл пуст: карточек нет");
        } else {
            structure(report, trainedCards);
            sides(report);
        }
        return finish();
    }

private:
    // Built when first needed: a clean file needs neither.
    const deck::LineIndex& lines()
    {
        // Built once on first use and reused by duplicates and finish.
        if (!lines_) {
            lines_ = std::make_unique<deck::LineIndex>(text_);
        }
        return *lines_;
    }

    const std::vector<std::size_t>& cardTagOffsets()
    {
        // Cached after the first search, so every stop and the table-full warning share one scan
        // of the text.
        if (!cardTags_) {
            cardTags_ = offsetsOf(text_, deck::kCardTag);
        }
        return *cardTags_;
    }

    // Card tags at or after offset, as written, whether or not they start a card.
    std::size_t cardTagsFrom(std::size_t offset)
    {
        // Offsets ascend, so lower_bound finds the first tag at or after offset: with tags at 10,
        // 40 and 70, offset 41 counts 1.
        return static_cast<std::size_t>(
            cardTagOffsets().end() -
            std::lower_bound(cardTagOffsets().begin(), cardTagOffsets().end(), offset));
    }

    void info(std::string message)
    {
        fileLevel_.push_back({0, Severity::Info, std::move(message)});
    }

    void place(std::size_t offset, Severity severity, std::string message)
    {
        // Offsets are turned into lines only in finish, after sorting.
        placed_.push_back({offset, severity, std::move(message)});
    }

    void invalidUtf8(std::size_t byteOffset)
    {
        // The position is where the bad byte would stand in the text read so far.
        std::u16string before;
        // Skips the three bytes of the UTF-8 mark the message speaks of, so byteOffset must be at
        // least 3; the decoded prefix gives the line and column where the bad byte stands.
        platform::DecodeUtf8(bytes_.substr(3, byteOffset - 3), before);
        const deck::LineColumn at = deck::LineColumnAt(before, before.size());
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned char>(bytes_[byteOffset]));
        // Stored with its line and column already known, so finish takes it as it is rather than
        // through the LineIndex.
        precise_.push_back({at.line, at.column, Severity::Error,
                            std::string("байт ") + hex +
                                " не продолжает UTF-8, а файл начинается с метки UTF-8: "
                                "тренажёр не прочитает ни одной карточки"});
    }

    void structure(const deck::CardReadReport& report, int trainedCards)
    {
        for (const deck::ReadStop& stop : report.stops) {
            placeStop(stop);
        }
        // Only when the declaration matched and nothing stopped the read, so this does not repeat
        // an error a stop already gave.
        if (trainedCards == 0 && report.declarationMatched && report.stops.empty()) {
            place(0, Severity::Error, "в файле нет ни одной карточки");
        }
        for (const deck::LoneSide& lone : report.loneSides) {
            place(lone.offset, Severity::Warning,
                  lone.trained ? "первая сторона без второй: тренажёр её отбросит"
                               : "первая сторона без второй");
        }
        // The count from tableFullAt includes a tag standing at that very offset.
        if (report.tableFullAt) {
            place(*report.tableFullAt, Severity::Warning,
                  "тренируются только первые 512 карточек: отсюда тренажёр не прочитает ещё " +
                      cardTags(cardTagsFrom(*report.tableFullAt)));
        }
    }

    void placeStop(const deck::ReadStop& stop)
    {
        // The +1 leaves out a tag at the stop itself, counting only the tags past it.
        const std::size_t further = cardTagsFrom(stop.offset + 1);
        const std::string lost = further == 0 ? std::string()
                                              : "; дальше в файле ещё " + cardTags(further) +
                                                    ": их тренажёр не прочитает";
        std::string message;
        // With no expected tag, the list was closed by the tag that was found.
        if (!stop.expected) {
            message = "список закрыт тегом " + quoted(stop.found) + lost;
        } else if (*stop.expected == deck::kDeclarationTag) {
            // At the end of the text with only "<" found, the file holds no tag at all; otherwise
            // the first tag is the wrong one.
            message = (stop.atEndOfText && stop.found == u"<"
                           ? std::string("в файле нет ни одного тега")
                           : "первым должен быть тег " + quoted(*stop.expected) + ", а найден " +
                                 quoted(stop.found)) +
                      ": тренажёр не прочитает ни одной карточки";
        } else {
            const std::string found = stop.atEndOfText && stop.found == u"<"
                                          ? std::string("конец файла")
                                          : "тег " + quoted(stop.found);
            // Only the stop where the trainer stops reading mentions the tags lost after it; other
            // stops are reported without that tail.
            message = (stop.trainerStopsHere ? "чтение останавливается здесь: найден "
                                             : "и здесь найден ") +
                      found + ", а ожидался " + quoted(*stop.expected) +
                      (stop.trainerStopsHere ? lost : std::string());
        }
        place(stop.offset, Severity::Error, message);
    }

    void sides(const deck::CardReadReport& report)
    {
        std::vector<deck::SideSpan> firsts;
        std::vector<deck::SideSpan> seconds;
        firsts.reserve(report.cards.size());
        seconds.reserve(report.cards.size());
        // A card's two sides are checked alike; an empty side is warned about and skips the
        // ampersand and script checks.
        for (const deck::CardSpan& card : report.cards) {
            for (const deck::SideSpan& span : {card.first, card.second}) {
                const std::u16string_view text = sideText(span);
                if (text.empty()) {
                    place(span.offset, Severity::Warning, "пустая сторона");
                    continue;
                }
                ampersands(text, span.offset);
                mixedScripts(text, span.offset);
            }
            // Every card's sides go in, empty ones too; duplicates leaves out those of length 0.
            firsts.push_back(card.first);
            seconds.push_back(card.second);
        }
        duplicates(firsts, "первая");
        duplicates(seconds, "вторая");
    }

    std::u16string_view sideText(const deck::SideSpan& span) const
    {
        // Spans index text_, so the view stays valid as long as the Checker does.
        return std::u16string_view(text_).substr(span.offset, span.length);
    }

    // Sides that stand earlier in the file with the same text. Sorting by hash, rather than a
    // map of every side, keeps a deck of a million cards quick to check.
    void duplicates(std::vector<deck::SideSpan>& spans, const std::string& which)
    {
        // Pairs sort by hash and then by index, and spans are in card order, so equal hashes come
        // out in file order.
        std::vector<std::pair<std::size_t, std::size_t>> keyed; // hash, index into spans
        keyed.reserve(spans.size());
        const std::hash<std::u16string_view> hash;
        for (std::size_t i = 0; i < spans.size(); ++i) {
            if (spans[i].length > 0) {
                keyed.emplace_back(hash(sideText(spans[i])), i);
            }
        }
        std::sort(keyed.begin(), keyed.end());
        for (std::size_t run = 0; run < keyed.size();) {
            std::size_t end = run + 1;
            while (end < keyed.size() && keyed[end].first == keyed[run].first) {
                ++end;
            }
            // Within a run of equal hashes (in file order), each side is compared with the
            // ones before it; runs are almost always one side long.
            for (std::size_t later = run + 1; later < end; ++later) {
                const deck::SideSpan& side = spans[keyed[later].second];
                for (std::size_t earlier = run; earlier < later; ++earlier) {
                    const deck::SideSpan& first = spans[keyed[earlier].second];
                    // Equal hashes may hide different texts, so the texts themselves are compared;
                    // the first match is the earliest equal side, whose line the warning names.
                    if (sideText(first) == sideText(side)) {
                        place(side.offset, Severity::Warning,
                              which + " сторона " + quoted(sideText(side)) + " уже была в строке " +
                                  std::to_string(lines().At(first.offset).line));
                        break;
                    }
                }
            }
            run = end;
        }
    }

    // The label and the button both read '&' as an accelerator mark. Positions inside a
    // caption are not those of the file, so its findings all point at the list tag.
    void ampersands(std::u16string_view text, std::size_t base, bool exact = true)
    {
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] != u'&') {
                continue;
            }
            // "A&&B" shows one '&' and is skipped whole, so "&&&" warns once, for its third '&'.
            if (i + 1 < text.size() && text[i + 1] == u'&') {
                ++i; // "&&" shows one '&'
                continue;
            }
            // With exact false, every finding lands on base, the list tag offset that Run passes.
            const std::size_t at = exact ? base + i : base;
            if (const std::size_t length = entityLength(text, i)) {
                place(at, Severity::Warning,
                      "ссылка " + quoted(text.substr(i, length)) +
                          " не раскрывается: окно покажет её знаки как есть, а «&» "
                          "подчеркнёт следующий знак");
                // Jumps past the reference so that its characters are not scanned again; for
                // "&amp;", i moves on by 4 here and by 1 in the loop.
                i += length - 1;
            } else {
                place(at, Severity::Warning,
                      "одиночный «&» не будет показан, а подчеркнёт следующий знак; чтобы "
                      "показать «&», напишите «&&»");
            }
        }
    }

    void mixedScripts(std::u16string_view text, std::size_t base)
    {
        // Walks runs of letters from either alphabet; digits, spaces and other signs split words.
        std::size_t i = 0;
        while (i < text.size()) {
            if (!isLatinLetter(text[i]) && !isCyrillicLetter(text[i])) {
                ++i;
                continue;
            }
            const std::size_t start = i;
            bool latin = false;
            bool cyrillic = false;
            for (; i < text.size() && (isLatinLetter(text[i]) || isCyrillicLetter(text[i])); ++i) {
                latin = latin || isLatinLetter(text[i]);
                cyrillic = cyrillic || isCyrillicLetter(text[i]);
            }
            // Only runs holding both alphabets are reported: "кoшка" with a Latin o is, while
            // "кошка" and "cat" are not.
            if (latin && cyrillic) {
                place(base + start, Severity::Warning,
                      "слово " + quoted(text.substr(start, i - start)) +
                          " смешивает латинские и кириллические буквы");
            }
        }
    }

    CheckResult finish()
    {
        // Stable, so findings at the same offset keep the order in which they were placed.
        std::stable_sort(placed_.begin(), placed_.end(),
                         [](const Placed& a, const Placed& b) { return a.offset < b.offset; });
        // The output goes file-level findings first, then precise ones, then placed ones by
        // offset; precise ones are not merged in by position.
        for (const Placed& p : fileLevel_) {
            result_.findings.push_back({1, 1, p.severity, p.message});
        }
        for (const Finding& f : precise_) {
            result_.findings.push_back(f);
        }
        for (const Placed& p : placed_) {
            const deck::LineColumn at = lines().At(p.offset);
            result_.findings.push_back({at.line, at.column, p.severity, p.message});
        }
        // Any error or warning sets the flag; the info findings, which Run always adds, never do.
        result_.lossOrDoubt =
            std::any_of(result_.findings.begin(), result_.findings.end(),
                        [](const Finding& f) { return f.severity != Severity::Info; });
        // Moves result_ out, so each Checker runs once.
        return std::move(result_);
    }

    std::string_view bytes_;
    std::u16string text_;
    std::unique_ptr<deck::LineIndex> lines_;
    std::optional<std::vector<std::size_t>> cardTags_;
    CheckResult result_;
    std::vector<Placed> fileLevel_;
    std::vector<Finding> precise_;
    std::vector<Placed> placed_;
};

const char* severityWord(Severity severity)
{
    switch (severity) {
    case Severity::Error:
        return "ошибка";
    case Severity::Warning:
        return "предупреждение";
    case Severity::Info:
        return "сведения";
    }
    return "";
}

} // namespace

// A fresh Checker for each call, since finish moves its result out.
CheckResult CheckCardBytes(std::string_view bytes)
{
    return Checker(bytes).Run();
}

std::string FormatFinding(const std::string& file, const Finding& finding)
{
    return file + ":" + std::to_string(finding.line) + ":" + std::to_string(finding.column) + ": " +
           severityWord(finding.severity) + ": " + finding.message;
}

} // namespace vuvcheck
