#include "CardFileReader.h"

#include "NoCardsReason.h"
#include "platform/TextFile.h"

#include <algorithm>

namespace deck {
namespace {

// A forward-only scanner with 1-based positions; position 0 is before the first character.
class CardScanner {
public:
    CardScanner(std::u16string_view text, TrainingState& state, const CardReadOptions& options)
        : text_(text), state_(state), report_(options.report), keepLooking_(options.keepLooking)
    {}

    // The next tag from its '<' to its '>', or as far as the text goes; scan_pos_ rests on its
    // last character. With no '<' left the result is "<" alone.
    std::u16string_view NextTag()
    {
        while (at(scan_pos_) != u'<' && scan_pos_ < scanLen()) {
            ++scan_pos_;
        }
        if (at(scan_pos_) != u'<') {
            tagOffset_ = scanLen();
            tagAtEnd_ = true;
            tag_text_ = u"<";
            return tag_text_;
        }
        const std::size_t start = scan_pos_;
        while (at(scan_pos_) != u'>' && scan_pos_ < scanLen()) {
            ++scan_pos_;
        }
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
            const std::size_t lt = text_.find(u'<', first - 1);
            end = lt == std::u16string_view::npos ? scanLen() + 1 : lt + 1;
        }
        const SideSpan side{first - 1, end - first};
        if (storing_) {
            state_.side_rec[state_.next_rec] =
                std::u16string(text_.substr(side.offset, side.length));
            ++state_.next_rec;
        }
        scan_pos_ = end - 2;
        return side;
    }

    std::optional<std::u16string> Run()
    {
        std::optional<std::u16string> caption;
        if (NextTag() == kDeclarationTag) {
            caption = captionFromListTag(NextTag());
            if (report_ != nullptr) {
                report_->declarationMatched = true;
                report_->listTagOffset = tagOffset_;
            }
            NextTag();
        } else {
            recordStop(kDeclarationTag);
            if (!keepLooking_ || !skipToNextCard()) {
                return caption;
            }
        }
        for (;;) {
            const std::optional<std::u16string_view> broken = readCards();
            if (tag_text_ == kCardTag) {
                // No room for another whole card: the trainer reads no further.
                if (report_ != nullptr) {
                    report_->tableFullAt = tagOffset_;
                }
                storing_ = false;
                if (!keepLooking_) {
                    break;
                }
                continue;
            }
            const bool normalEnd = !broken && (tag_text_ == kListEndTag || tagAtEnd_);
            if (normalEnd && !keepLooking_) {
                break;
            }
            if (!normalEnd) {
                recordStop(broken.value_or(kCardTag));
            }
            const ReadStop listEnd{tagOffset_, std::u16string(tag_text_), std::nullopt, false,
                                   storing_};
            if (!keepLooking_ || !skipToNextCard()) {
                break;
            }
            if (normalEnd && report_ != nullptr) {
                report_->stops.push_back(listEnd); // cards follow the end of the list
            }
        }
        return caption;
    }

private:
    // Reads cards while the current tag is a card tag and there is room; returns the tag that
    // was expected where the last card broke off, if it did.
    std::optional<std::u16string_view> readCards()
    {
        std::optional<std::u16string_view> broken;
        while (tag_text_ == kCardTag && hasRoom()) {
            broken.reset();
            if (NextTag() != kSideTag) {
                broken = kSideTag;
                continue;
            }
            const SideSpan first = ReadSide();
            if (NextTag() != kSideEndTag) {
                broken = kSideEndTag;
            } else if (NextTag() != kSideTag) {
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
            if (NextTag() != kSideEndTag) {
                broken = kSideEndTag;
                continue;
            }
            if (NextTag() == kCardEndTag) {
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
            report_->stops.push_back({tagOffset_, std::u16string(tag_text_),
                                      std::u16string(expected), tagAtEnd_, storing_});
        }
    }

    // After a stop, only a checker reads on: from the next card tag, storing nothing.
    bool skipToNextCard()
    {
        storing_ = false;
        // A tag cut short by the end of the text is the last one.
        while (tag_text_ != kCardTag && !tagAtEnd_) {
            NextTag();
        }
        return tag_text_ == kCardTag;
    }

    std::size_t scanLen() const { return text_.size(); }

    char16_t at(std::size_t position) const
    {
        return position >= 1 && position <= text_.size() ? text_[position - 1] : u'\0';
    }

    static std::u16string captionFromListTag(std::u16string_view tag)
    {
        std::u16string caption(tag);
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

    std::u16string_view text_;
    TrainingState& state_;
    CardReadReport* report_;
    bool keepLooking_;
    bool storing_ = true;
    std::size_t scan_pos_ = 0;
    std::u16string_view tag_text_;
    std::size_t tagOffset_ = 0;
    bool tagAtEnd_ = false;
};

} // namespace

std::optional<std::u16string> ReadCardText(std::u16string_view file_text, TrainingState& state,
                                           const CardReadOptions& options)
{
    state.next_rec = 1;
    std::optional<std::u16string> caption = CardScanner(file_text, state, options).Run();
    state.max_rec = state.next_rec - 2;
    return caption;
}

void LoadCardFile(TrainingState& state, Display& display, const std::u16string& path)
{
    const platform::DecodedText decoded = platform::ReadTextFile(path);
    CardReadReport report;
    const auto caption = ReadCardText(decoded.text, state, {&report, false});
    state.no_cards_reason = state.max_rec < 1 ? NoCardsReason(decoded, report) : std::u16string();
    if (caption) {
        display.Button3().SetText(*caption);
    }
}

} // namespace deck
