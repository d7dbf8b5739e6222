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

// A forward-only scanner with 1-based positions; position 0 is before the first character.
// It reads UTF-16 text, the units of a UTF-16 file where they lie, or the bytes of a UTF-8 or
// Windows-1251 file as they are: every tag it compares is ASCII, and neither '<' nor '>' can
// stand inside a multi-byte character, so it finds the same tags and sides either way,
// decoding only what it keeps. That spares holding a decoded copy of the whole file beside
// the sides taken from it.
template <typename Text> class CardScanner {
public:
    using Unit = typename Text::value_type;
    using Decoder = std::u16string (*)(Text);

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

    // The next tag from its '<' to its '>', or as far as the text goes; scan_pos_ rests on its
    // last character. With no '<' left the result is "<" alone.
    Text NextTag()
    {
        advanceTo(Unit('<'));
        if (at(scan_pos_) != u'<') {
            tagOffset_ = scanLen();
            tagAtEnd_ = true;
            tag_text_ = loneOpening(text_);
            return tag_text_;
        }
        const std::size_t start = scan_pos_;
        advanceTo(Unit('>'));
        tagOffset_ = start - 1;
        tagAtEnd_ = at(scan_pos_) != u'>';
        tag_text_ = text_.substr(start - 1, scan_pos_ - start + 1);
        return tag_text_;
    }

    // Takes the text after the side tag up to the next '<' (or the end) as the next side,
    // and leaves scan_pos_ two characters before that '<' so NextTag finds it.
    SideSpan ReadSide()
    {
        const std::size_t first = scan_pos_ + 1;
        std::size_t end = first;
        if (first <= scanLen()) {
            const std::size_t lt = text_.find(Unit('<'), first - 1);
            end = lt == Text::npos ? scanLen() + 1 : lt + 1;
        }
        const SideSpan side{first - 1, end - first};
        if (storing_) {
            state_.side_rec[state_.next_rec] = decode_(text_.substr(side.offset, side.length));
            ++state_.next_rec;
        }
        scan_pos_ = end - 2;
        return side;
    }

    std::optional<std::u16string> Run()
    {
        std::optional<std::u16string> caption = readHead();
        if (keepLooking_) {
            readOnAsChecker(caption.has_value());
        } else if (caption) {
            readAsTrainer();
        }
        return caption;
    }

private:
    // The declaration and the list tag; the caption when the declaration matched.
    std::optional<std::u16string> readHead()
    {
        if (!is(NextTag(), kDeclarationTag)) {
            recordStop(kDeclarationTag);
            return std::nullopt;
        }
        std::optional<std::u16string> caption = captionFromListTag(decode_(NextTag()));
        if (report_ != nullptr) {
            report_->declarationMatched = true;
            report_->listTagOffset = tagOffset_;
        }
        NextTag();
        return caption;
    }

    // The trainer reads cards until their pattern breaks or the table is full.
    void readAsTrainer()
    {
        const std::optional<std::u16string_view> broken = readCards();
        if (is(tag_text_, kCardTag)) {
            recordTableFull();
        } else if (!endsNormally(broken)) {
            recordStop(broken.value_or(kCardTag));
        }
    }

    // A checker goes on after the trainer's stop to each later card tag and reports what
    // follows it; nothing more is stored.
    void readOnAsChecker(bool declarationMatched)
    {
        if (!declarationMatched && !skipToNextCard()) {
            return;
        }
        for (;;) {
            const std::optional<std::u16string_view> broken = readCards();
            if (is(tag_text_, kCardTag)) {
                recordTableFull();
                storing_ = false;
                continue;
            }
            const bool normalEnd = endsNormally(broken);
            if (!normalEnd) {
                recordStop(broken.value_or(kCardTag));
            }
            const std::size_t listEndOffset = tagOffset_;
            const std::size_t listEndLength = tag_text_.size();
            const bool trainerStopsHere = storing_;
            if (!skipToNextCard()) {
                return;
            }
            if (normalEnd && report_ != nullptr) {
                // Cards follow the end of the list.
                report_->stops.push_back(
                    {listEndOffset, listEndLength, {}, false, trainerStopsHere});
            }
        }
    }

    // The list closed, or the text ended, after a whole card.
    bool endsNormally(const std::optional<std::u16string_view>& broken) const
    {
        return !broken && (is(tag_text_, kListEndTag) || tagAtEnd_);
    }

    // No room for another whole card: the trainer reads no further.
    void recordTableFull()
    {
        if (report_ != nullptr && storing_) {
            report_->tableFullAt = tagOffset_;
        }
    }

    // Reads cards while the current tag is a card tag and there is room; returns the tag that
    // was expected where the last card broke off, if it did.
    std::optional<std::u16string_view> readCards()
    {
        std::optional<std::u16string_view> broken;
        while (is(tag_text_, kCardTag) && hasRoom()) {
            broken.reset();
            if (!is(NextTag(), kSideTag)) {
                broken = kSideTag;
                continue;
            }
            const SideSpan first = ReadSide();
            if (!is(NextTag(), kSideEndTag)) {
                broken = kSideEndTag;
            } else if (!is(NextTag(), kSideTag)) {
                broken = kSideTag;
            }
            if (broken) {
                dropLoneSide(first);
                continue;
            }
            const SideSpan second = ReadSide();
            if (report_ != nullptr) {
                report_->cards.push_back({first, second, storing_});
            }
            if (!is(NextTag(), kSideEndTag)) {
                broken = kSideEndTag;
                continue;
            }
            if (is(NextTag(), kCardEndTag)) {
                NextTag();
            }
        }
        return broken;
    }

    // Room for a whole card: the table is never written past its last slot.
    bool hasRoom() const { return !storing_ || state_.next_rec + 1 <= SideTable::kSize; }

    // A first side without its second would pair one card's answer with the next card's
    // question, so it is given back.
    void dropLoneSide(const SideSpan& side)
    {
        if (storing_) {
            --state_.next_rec;
        }
        if (report_ != nullptr) {
            report_->loneSides.push_back({side.offset, storing_});
        }
    }

    void recordStop(std::u16string_view expected)
    {
        if (report_ != nullptr) {
            const std::size_t length = tagOffset_ < scanLen() ? tag_text_.size() : 0;
            report_->stops.push_back({tagOffset_, length, expected, tagAtEnd_, storing_});
        }
    }

    // After a stop, only a checker reads on: from the next card tag, storing nothing.
    bool skipToNextCard()
    {
        storing_ = false;
        // A tag cut short by the end of the text is the last one.
        while (!is(tag_text_, kCardTag) && !tagAtEnd_) {
            NextTag();
        }
        return is(tag_text_, kCardTag);
    }

    std::size_t scanLen() const { return text_.size(); }

    // While the character at scan_pos_ is not c and scan_pos_ < scan_len, adds 1 to scan_pos_:
    // one search instead of a step per character.
    void advanceTo(Unit c)
    {
        if (at(scan_pos_) == unit(c) || scan_pos_ >= scanLen()) {
            return;
        }
        const std::size_t found = text_.find(c, scan_pos_); // index scan_pos_ is the next position
        scan_pos_ = found == Text::npos ? scanLen() : found + 1;
    }

    char16_t at(std::size_t position) const
    {
        return position >= 1 && position <= text_.size() ? unit(text_[position - 1]) : u'\0';
    }

    static char16_t unit(Unit u) { return static_cast<char16_t>(std::make_unsigned_t<Unit>(u)); }

    // Tags are compared whole, unit by unit, with ASCII texts.
    static bool is(const Text& tag, std::u16string_view expected)
    {
        if (tag.size() != expected.size()) {
            return false;
        }
        for (std::size_t i = 0; i < tag.size(); ++i) {
            if (unit(tag[i]) != expected[i]) {
                return false;
            }
        }
        return true;
    }

    static std::u16string captionFromListTag(std::u16string caption)
    {
        // Without the marker the first 15 characters go; with it, the marker's text after
        // the '<' goes. Then the character before the final '>' (the closing quote).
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
    std::size_t scan_pos_ = 0;
    Text tag_text_;
    std::size_t tagOffset_ = 0;
    bool tagAtEnd_ = false;
};

std::u16string copyUtf16(std::u16string_view text)
{
    return std::u16string(text);
}

// The bytes were found valid UTF-8 before the scan, so each side is decoded once, straight to
// its final length.
std::u16string decodeUtf8(std::string_view bytes)
{
    return platform::DecodeCheckedUtf8(bytes);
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
    return readCards<std::string_view>(body, windows1251 ? platform::DecodeWindows1251 : decodeUtf8,
                                       state, options);
}

std::optional<std::size_t> TrainerReadsUpTo(std::string_view fileStart)
{
    const platform::EncodingChoice mark = platform::EncodingByMark(fileStart);
    const std::string_view body = fileStart.substr(mark.markLength);
    std::optional<std::size_t> units;
    std::size_t unitSize = 2;
    if (mark.encoding == platform::TextEncoding::Utf16LeWithMark) {
        units = unitsUpToTableFull(Utf16LeBytes(body));
    } else if (mark.encoding == platform::TextEncoding::Utf16BeWithMark) {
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
    LoadCardFile(state, display, platform::ToUtf8(path));
}

void LoadCardFile(TrainingState& state, Display& display, const std::string& nativePath)
{
    std::string bytes;
    try {
        bytes = platform::ReadTrainerFileStart(nativePath, TrainerReadsUpTo);
        LoadCardBytes(state, display, std::move(bytes));
    } catch (const std::bad_alloc&) {
        throw platform::OutOfMemoryReading(nativePath);
    }
}

void LoadCardBytes(TrainingState& state, Display& display, std::string bytes)
{
    // Read into a table of its own and put in place only when whole: memory running out
    // part-way leaves the previous deck as it was.
    TrainingState loaded;
    const platform::EncodingChoice choice = platform::ChooseEncoding(bytes);
    NoCardsFacts facts;
    facts.invalidUtf8 = choice.invalidUtf8Offset.has_value();

    std::optional<std::u16string> caption;
    const std::string_view body = std::string_view(bytes).substr(choice.markLength);
    if (choice.encoding == platform::TextEncoding::Utf16LeWithMark) {
        caption = readForTraining(Utf16LeBytes(body), utf16Text<Utf16LeBytes>, loaded, facts);
    } else if (choice.encoding == platform::TextEncoding::Utf16BeWithMark) {
        caption = readForTraining(Utf16BeBytes(body), utf16Text<Utf16BeBytes>, loaded, facts);
    } else {
        // Bytes after a UTF-8 mark that are not UTF-8 read as no text at all.
        const bool cp1251 = choice.encoding == platform::TextEncoding::Windows1251;
        caption = readForTraining(facts.invalidUtf8 ? std::string_view() : body,
                                  cp1251 ? platform::DecodeWindows1251 : decodeUtf8, loaded, facts);
    }
    loaded.no_cards_reason = loaded.max_rec < 1 ? NoCardsReason(facts) : std::u16string();
    state.side_rec.TakeWrittenSlots(std::move(loaded.side_rec));
    state.next_rec = loaded.next_rec;
    state.max_rec = loaded.max_rec;
    state.no_cards_reason = std::move(loaded.no_cards_reason);
    if (caption) {
        display.Button3().SetText(*caption);
    }
}

} // namespace deck
