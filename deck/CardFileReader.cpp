#include "CardFileReader.h"

#include "platform/TextFile.h"

#include <algorithm>

namespace deck {
namespace {

// A forward-only scanner with 1-based positions; position 0 is before the first character.
class CardScanner {
public:
    CardScanner(std::u16string_view text, TrainingState& state) : text_(text), state_(state) {}

    // The next tag from its '<' to its '>', or as far as the text goes; scan_pos_ rests on its
    // last character. With no '<' left the result is "<" alone.
    std::u16string_view NextTag()
    {
        while (at(scan_pos_) != u'<' && scan_pos_ < scanLen()) {
            ++scan_pos_;
        }
        if (at(scan_pos_) != u'<') {
            tag_text_ = u"<";
            return tag_text_;
        }
        const std::size_t start = scan_pos_;
        while (at(scan_pos_) != u'>' && scan_pos_ < scanLen()) {
            ++scan_pos_;
        }
        tag_text_ = text_.substr(start - 1, scan_pos_ - start + 1);
        return tag_text_;
    }

    // Stores the text after the side tag up to the next '<' (or the end) as the next side,
    // and leaves scan_pos_ two characters before that '<' so NextTag finds it.
    void ReadSide()
    {
        const std::size_t first = scan_pos_ + 1;
        std::size_t end = first;
        if (first <= scanLen()) {
            const std::size_t lt = text_.find(u'<', first - 1);
            end = lt == std::u16string_view::npos ? scanLen() + 1 : lt + 1;
        }
        state_.side_rec[state_.next_rec] = std::u16string(text_.substr(first - 1, end - first));
        ++state_.next_rec;
        scan_pos_ = end - 2;
    }

    void Run(std::optional<std::u16string>& caption)
    {
        if (NextTag() != kDeclarationTag) {
            return;
        }
        caption = captionFromListTag(NextTag());
        NextTag();
        // Room for a whole card: the table is never written past its last slot.
        while (tag_text_ == kCardTag && state_.next_rec + 1 <= SideTable::kSize) {
            if (NextTag() != kSideTag) {
                continue;
            }
            ReadSide();
            if (NextTag() != kSideEndTag || NextTag() != kSideTag) {
                dropLoneSide();
                continue;
            }
            ReadSide();
            if (NextTag() != kSideEndTag) {
                continue;
            }
            if (NextTag() == kCardEndTag) {
                NextTag();
            }
        }
    }

private:
    std::size_t scanLen() const { return text_.size(); }

    char16_t at(std::size_t position) const
    {
        return position >= 1 && position <= text_.size() ? text_[position - 1] : u'\0';
    }

    // A first side without its second would pair one card's answer with the next card's
    // question, so it is given back.
    void dropLoneSide() { --state_.next_rec; }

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
    std::size_t scan_pos_ = 0;
    std::u16string_view tag_text_;
};

} // namespace

std::optional<std::u16string> ReadCardText(std::u16string_view file_text, TrainingState& state)
{
    state.next_rec = 1;
    std::optional<std::u16string> caption;
    CardScanner(file_text, state).Run(caption);
    state.max_rec = state.next_rec - 2;
    return caption;
}

void LoadCardFile(TrainingState& state, Display& display, const std::u16string& path)
{
    const platform::DecodedText decoded = platform::ReadTextFile(path);
    if (const auto caption = ReadCardText(decoded.text, state)) {
        display.Button3().SetText(*caption);
    }
}

} // namespace deck
