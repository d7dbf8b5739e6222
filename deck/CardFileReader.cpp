// SPDX-License-Identifier: MIT
#include "CardFileReader.h"

#include "NoCardsReason.h"
#include "TextPosition.h"
#include "Utf16Bytes.h"
#include "services/TextDecoding.h"
#include "services/TextFile.h"

#include <algorithm>
#include <bit>
#include <new>
#include <type_traits>

namespace deck {
namespace {

using Utf16LeBytes = Utf16Bytes<std::endian::little>;
using Utf16BeBytes = Utf16Bytes<std::endian::big>;

// "<" alone, in the form of the text scanned: what the scanner reads when no tag is left.
std::string_view loneOpening(std::string_view)
{
    return "<";
}
std::u16string_view loneOpening(std::u16string_view)
{
    return u"<";
}
Utf16LeBytes loneOpening(Utf16LeBytes)
{
    return Utf16LeBytes(std::string_view("<\0", 2));
}
Utf16BeBytes loneOpening(Utf16BeBytes)
{
    return Utf16BeBytes(std::string_view("\0<", 2));
}

// A forward-only scanner. It reads UTF-16 text, the units of a UTF-16 file where they lie, or
// the bytes of a UTF-8 or Windows-1251 file as they are: every tag it compares is ASCII, and
// neither '<' nor '>' can stand inside a multi-byte character, so it finds the same tags and
// sides either way, decoding only what it keeps. That spares holding a decoded copy of the
// whole file beside the sides taken from it.
template <typename Text> class CardScanner {
public:
    using Unit = typename Text::value_type;
    using Decoder = std::u16string (*)(Text);

    // A tag from its '<' to the next '>', or to the end of the text when no '>' follows.
    struct Tag {
        Text text;
        std::size_t offset = 0; // of its '<'; the text's length for the "<" past the last tag
        bool atEnd = false;     // cut short by the end of the text, or past it
    };

    CardScanner(Text text, Decoder decode, TrainingState& state, const CardReadOptions& options)
        : text_(text), decode_(decode), state_(state), report_(options.report),
          keepLooking_(options.keepLooking)
    {
        if (report_ != nullptr && keepLooking_) {
            // Room for as many cards as the text could hold: only the pages used are ever
            // touched, and the list is never copied as it grows.
            report_->cards.reserve(text.size() / kShortestCard);
        }
    }

    Tag NextTag()
    {
        const std::size_t open = text_.find(Unit('<'), next_);
        if (open == Text::npos) {
            next_ = text_.size();
            return pastLastTag();
        }
        // A tag cut short by the end of the text is the last one.
        const std::size_t close = text_.find(Unit('>'), open + 1);
        next_ = close == Text::npos ? text_.size() : close + 1;
        return {text_.substr(open, next_ - open), open, close == Text::npos};
    }

    // The text after a side tag up to the next '<', or to the end, is the next side.
    SideSpan ReadSide(const Tag& sideTag)
    {
        const std::size_t first = sideTag.offset + sideTag.text.size();
        const std::size_t lt = text_.find(Unit('<'), first);
        const std::size_t end = lt == Text::npos ? text_.size() : lt;
        const SideSpan side{first, end - first};
        if (storing_) {
            state_.side_rec[state_.next_rec] = decode_(text_.substr(side.offset, side.length));
            ++state_.next_rec;
        }
        next_ = end;
        return side;
    }

    std::optional<std::u16string> Run()
    {
        std::optional<std::u16string> caption;
        Tag tag = NextTag();
        if (is(tag, kDeclarationTag)) {
            const Tag listTag = NextTag();
            caption = captionFromListTag(decode_(listTag.text));
            if (report_ != nullptr) {
                report_->declarationMatched = true;
                report_->listTagOffset = listTag.offset;
            }
            tag = NextTag();
        } else {
            recordStop(tag, kDeclarationTag);
        }
        if (keepLooking_) {
            readOnAsChecker(tag, caption.has_value());
        } else if (caption) {
            readAsTrainer(tag);
        }
        return caption;
    }

private:
    // Where reading cards ended: the tag there and, if a card broke off, the tag expected
    // in its place (empty otherwise).
    struct CardsEnd {
        Tag tag;
        std::u16string_view expected;
    };

    // The trainer reads cards until their pattern breaks or the table is full.
    void readAsTrainer(const Tag& first)
    {
        const CardsEnd end = readCards(first);
        if (is(end.tag, kCardTag)) {
            recordTableFull(end.tag);
        } else if (!endsNormally(end)) {
            recordStop(end.tag, end.expected.empty() ? kCardTag : end.expected);
        }
    }

    // A checker goes on after the trainer's stop to each later card tag and reports what
    // follows it; nothing more is stored.
    void readOnAsChecker(Tag tag, bool declarationMatched)
    {
        if (!declarationMatched) {
            tag = skipToNextCard(tag);
            if (!is(tag, kCardTag)) {
                return;
            }
        }
        for (;;) {
            const CardsEnd end = readCards(tag);
            if (is(end.tag, kCardTag)) {
                recordTableFull(end.tag);
                storing_ = false;
                tag = end.tag;
                continue;
            }
            const bool normalEnd = endsNormally(end);
            if (!normalEnd) {
                recordStop(end.tag, end.expected.empty() ? kCardTag : end.expected);
            }
            const bool trainerStopsHere = storing_;
            tag = skipToNextCard(end.tag);
            if (!is(tag, kCardTag)) {
                return;
            }
            if (normalEnd && report_ != nullptr) {
                // Cards follow the end of the list.
                report_->stops.push_back(
                    {end.tag.offset, end.tag.text.size(), {}, false, trainerStopsHere});
            }
        }
    }

    // Reads cards while the tag is a card tag and there is room. A card that breaks off where
    // a card tag stands is dropped, and reading goes on from that tag as the next card.
    CardsEnd readCards(Tag tag)
    {
        std::u16string_view expected;
        while (is(tag, kCardTag) && hasRoom()) {
            expected = readCard(tag);
        }
        return {tag, expected};
    }

    // One card after its card tag: both sides, or, where its pattern breaks, the tag expected
    // there. tag ends on the tag after the card, or on the one that broke it. It is updated in
    // place, and the expected tag is a plain view, empty for none: handing out a tag and an
    // optional for every card slowed a file of short cards by a fifth.
    std::u16string_view readCard(Tag& tag)
    {
        tag = NextTag();
        if (!is(tag, kSideTag)) {
            return kSideTag;
        }
        const SideSpan first = ReadSide(tag);
        tag = NextTag();
        if (!is(tag, kSideEndTag)) {
            dropLoneSide(first);
            return kSideEndTag;
        }
        tag = NextTag();
        if (!is(tag, kSideTag)) {
            dropLoneSide(first);
            return kSideTag;
        }
        const SideSpan second = ReadSide(tag);
        if (report_ != nullptr) {
            report_->cards.push_back({first, second, storing_});
        }
        tag = NextTag();
        if (!is(tag, kSideEndTag)) {
            return kSideEndTag;
        }
        tag = tagAfterCard();
        return {};
    }

    // The card's end tag may be left out: any other tag after the second side's end is the
    // next card's.
    Tag tagAfterCard()
    {
        const Tag tag = NextTag();
        return is(tag, kCardEndTag) ? NextTag() : tag;
    }

    // The list closed after a whole card. A tag cut short by the end of the text, or none
    // left, closes it as well.
    static bool endsNormally(const CardsEnd& end)
    {
        return end.expected.empty() && (is(end.tag, kListEndTag) || end.tag.atEnd);
    }

    // No room for another whole card: the trainer reads no further.
    void recordTableFull(const Tag& cardTag)
    {
        if (report_ != nullptr && storing_) {
            report_->tableFullAt = cardTag.offset;
        }
    }

    // Room for a whole card: the table is never written past its last slot.
    bool hasRoom() const { return !storing_ || state_.next_rec + 1 <= SideTable::kSize; }

    // A first side without its second would pair one card's answer with the next card's
    // question, so it is given back. Its slot keeps the text until a later side is written
    // over it.
    void dropLoneSide(const SideSpan& side)
    {
        if (storing_) {
            --state_.next_rec;
        }
        if (report_ != nullptr) {
            report_->loneSides.push_back({side.offset, storing_});
        }
    }

    void recordStop(const Tag& found, std::u16string_view expected)
    {
        if (report_ != nullptr) {
            // The "<" read past the last tag is no text of the file.
            const std::size_t length = found.offset < text_.size() ? found.text.size() : 0;
            report_->stops.push_back({found.offset, length, expected, found.atEnd, storing_});
        }
    }

    // After a stop, only a checker reads on: from the next card tag, storing nothing. A tag
    // cut short by the end of the text is the last one.
    Tag skipToNextCard(Tag tag)
    {
        storing_ = false;
        while (!is(tag, kCardTag) && !tag.atEnd) {
            tag = NextTag();
        }
        return tag;
    }

    // With no '<' left, the scanner reads a "<" alone, placed at the end of the text.
    Tag pastLastTag() const { return {loneOpening(text_), text_.size(), true}; }

    static char16_t unit(Unit u) { return static_cast<char16_t>(std::make_unsigned_t<Unit>(u)); }

    // Tags are compared whole, unit by unit, with ASCII texts.
    static bool is(const Tag& tag, std::u16string_view expected)
    {
        if (tag.text.size() != expected.size()) {
            return false;
        }
        for (std::size_t i = 0; i < expected.size(); ++i) {
            if (unit(tag.text[i]) != expected[i]) {
                return false;
            }
        }
        return true;
    }

    static std::u16string captionFromListTag(std::u16string caption)
    {
        // Whatever tag follows the declaration is taken for the list tag. Without the marker
        // the first 15 characters go; with it, the marker's text after the '<' goes. Then the
        // character before the final '>' (the closing quote).
        const std::size_t marker = caption.find(kListNameMarker);
        const std::size_t from = marker == std::u16string::npos ? 0 : marker + 1;
        if (from < caption.size()) {
            caption.erase(from,
                          std::min<std::size_t>(kListNameMarker.size() - 1, caption.size() - from));
        }
        if (caption.size() >= 2) {
            caption.erase(caption.size() - 2, 1);
        }
        return caption;
    }

    static constexpr std::size_t kShortestCard =
        kCardTag.size() + 2 * (kSideTag.size() + kSideEndTag.size());

    Text text_;
    Decoder decode_;
    TrainingState& state_;
    CardReadReport* report_;
    bool keepLooking_;
    bool storing_ = true;
    std::size_t next_ = 0; // where the search for the next tag begins
};

std::u16string copyUtf16(std::u16string_view text)
{
    return std::u16string(text);
}

// The bytes were found valid UTF-8 before the scan, so each side is decoded once, straight to
// its final length.
std::u16string decodeUtf8(std::string_view bytes)
{
    return services::DecodeCheckedUtf8(bytes);
}

// Each kept side of a UTF-16 file goes straight from the file's bytes to its text.
template <typename Bytes> std::u16string utf16Text(Bytes units)
{
    return units.ToText();
}

template <typename Text>
std::optional<std::u16string> readCards(Text text, typename CardScanner<Text>::Decoder decode,
                                        TrainingState& state, const CardReadOptions& options)
{
    state.next_rec = 1;
    std::optional<std::u16string> caption = CardScanner<Text>(text, decode, state, options).Run();
    state.max_rec = state.next_rec - 2;
    return caption;
}

// Decodes nothing: where only the tags matter.
template <typename Text> std::u16string noText(Text)
{
    return {};
}

// The units through the card tag the trainer stops at with the table full, if text holds it.
template <typename Text> std::optional<std::size_t> unitsUpToTableFull(Text text)
{
    TrainingState scratch;
    CardReadReport report;
    readCards(text, noText<Text>, scratch, {&report, false});
    if (!report.tableFullAt) {
        return std::nullopt;
    }
    return *report.tableFullAt + kCardTag.size();
}

template <typename Text> bool blank(const Text& text)
{
    using Unit = typename Text::value_type;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Unit c = text[i];
        if (c != Unit(' ') && c != Unit('\t') && c != Unit('\r') && c != Unit('\n')) {
            return false;
        }
    }
    return true;
}

// Reads cards from text (decoded, or a file's bytes) and gathers why none came, if none did.
template <typename Text>
std::optional<std::u16string> readForTraining(Text text, typename CardScanner<Text>::Decoder decode,
                                              TrainingState& state, NoCardsFacts& facts)
{
    CardReadReport report;
    auto caption = readCards(text, decode, state, {&report, false});
    facts.blank = blank(text);
    facts.declarationMatched = report.declarationMatched;
    facts.cardsBroken = !report.stops.empty() && !report.stops.front().expected.empty();
    if (facts.cardsBroken) {
        facts.stopLine = LineAt(text, report.stops.front().offset);
    }
    return caption;
}

} // namespace

std::optional<std::u16string> ReadCardText(std::u16string_view file_text, TrainingState& state,
                                           const CardReadOptions& options)
{
    return readCards<std::u16string_view>(file_text, copyUtf16, state, options);
}

std::optional<std::u16string> ReadCardBytes(std::string_view body, bool windows1251,
                                            TrainingState& state, const CardReadOptions& options)
{
    return readCards<std::string_view>(body, windows1251 ? services::DecodeWindows1251 : decodeUtf8,
                                       state, options);
}

std::optional<std::size_t> TrainerReadsUpTo(std::string_view fileStart)
{
    const services::EncodingChoice mark = services::EncodingByMark(fileStart);
    const std::string_view body = fileStart.substr(mark.markLength);
    std::optional<std::size_t> units;
    std::size_t unitSize = 2;
    if (mark.encoding == services::TextEncoding::Utf16LeWithMark) {
        units = unitsUpToTableFull(Utf16LeBytes(body));
    } else if (mark.encoding == services::TextEncoding::Utf16BeWithMark) {
        units = unitsUpToTableFull(Utf16BeBytes(body));
    } else {
        // UTF-8 and Windows-1251 keep their tags in the same bytes.
        units = unitsUpToTableFull(body);
        unitSize = 1;
    }
    if (!units) {
        return std::nullopt;
    }
    return mark.markLength + unitSize * *units;
}

void LoadCardFile(TrainingState& state, Display& display, const std::u16string& path)
{
    LoadCardFile(state, display, services::ToUtf8(path));
}

void LoadCardFile(TrainingState& state, Display& display, const std::string& nativePath)
{
    std::string bytes;
    try {
        bytes = services::ReadTrainerFileStart(nativePath, TrainerReadsUpTo);
        LoadCardBytes(state, display, std::move(bytes));
    } catch (const std::bad_alloc&) {
        throw services::OutOfMemoryReading(nativePath);
    }
}

namespace {

// The state the trainer's load makes of a whole file's bytes, and the open button's caption.
std::optional<std::u16string> loadBytes(TrainingState& state, std::string bytes)
{
    // Read into a table of its own and put in place only when whole: memory running out
    // part-way leaves the previous deck as it was.
    TrainingState loaded;
    const services::EncodingChoice choice = services::ChooseEncoding(bytes);
    NoCardsFacts facts;
    facts.invalidUtf8 = choice.invalidUtf8Offset.has_value();

    std::optional<std::u16string> caption;
    const std::string_view body = std::string_view(bytes).substr(choice.markLength);
    if (choice.encoding == services::TextEncoding::Utf16LeWithMark) {
        caption = readForTraining(Utf16LeBytes(body), utf16Text<Utf16LeBytes>, loaded, facts);
    } else if (choice.encoding == services::TextEncoding::Utf16BeWithMark) {
        caption = readForTraining(Utf16BeBytes(body), utf16Text<Utf16BeBytes>, loaded, facts);
    } else {
        // Bytes after a UTF-8 mark that are not UTF-8 read as no text at all.
        const bool cp1251 = choice.encoding == services::TextEncoding::Windows1251;
        caption = readForTraining(facts.invalidUtf8 ? std::string_view() : body,
                                  cp1251 ? services::DecodeWindows1251 : decodeUtf8, loaded, facts);
    }
    loaded.no_cards_reason = loaded.max_rec < 1 ? NoCardsReason(facts) : std::u16string();
    state.side_rec.TakeWrittenSlots(std::move(loaded.side_rec));
    state.next_rec = loaded.next_rec;
    state.max_rec = loaded.max_rec;
    state.no_cards_reason = std::move(loaded.no_cards_reason);
    return caption;
}

} // namespace

void LoadCardBytes(TrainingState& state, Display& display, std::string bytes)
{
    if (const std::optional<std::u16string> caption = loadBytes(state, std::move(bytes))) {
        display.Button3().SetText(*caption);
    }
}

ReadDeck ReadCardFileBytes(std::string bytes)
{
    TrainingState state;
    ReadDeck deck;
    deck.caption = loadBytes(state, std::move(bytes));
    for (int side = 1; side + 1 <= state.max_rec + 1; side += 2) {
        deck.cards.emplace_back(state.side_rec[side], state.side_rec[side + 1]);
    }
    deck.noCardsReason = std::move(state.no_cards_reason);
    return deck;
}

} // namespace deck
