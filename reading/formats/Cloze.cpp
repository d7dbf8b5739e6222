// SPDX-License-Identifier: MIT
#include "Cloze.h"

#include <algorithm>
#include <set>

namespace reading {
namespace {

// An opening found while 64 deletions are already open is read as text, which also bounds how deep
// Renderer recurses.
constexpr std::size_t kDeepest = 64; // deletions inside deletions
constexpr int kLargestNumber = 1000;

// "{{c12::" or "{{c1,2::" at i: the numbers and the length, or 0.
std::size_t opening(std::u16string_view text, std::size_t i, std::vector<int>& numbers)
{
    if (text.substr(i, 3) != u"{{c" && text.substr(i, 3) != u"{{C") {
        return 0;
    }
    numbers.clear();
    std::size_t at = i + 3;
    for (;;) {
        int value = 0;
        const std::size_t digits = at;
        // Checking value before each digit keeps it from overflowing. "c10000" stops at 10000 and
        // is refused, "c0" is refused, and "c01" reads as 1.
        while (at < text.size() && text[at] >= u'0' && text[at] <= u'9' &&
               value <= kLargestNumber) {
            value = value * 10 + (text[at] - u'0');
            ++at;
        }
        if (at == digits || value == 0 || value > kLargestNumber) {
            return 0;
        }
        numbers.push_back(value);
        // A comma lets one deletion serve several cards: "{{c1,2::" gives {1, 2}.
        if (at < text.size() && text[at] == u',') {
            ++at;
            continue;
        }
        break;
    }
    // The length is counted from i: "{{c12::" gives 7.
    return text.substr(at, 2) == u"::" ? at + 2 - i : 0;
}

bool has(const ClozeDeletion& deletion, int number)
{
    return std::find(deletion.numbers.begin(), deletion.numbers.end(), number) !=
           deletion.numbers.end();
}

// Past the deletion at d and every deletion inside it.
std::size_t pastInner(const std::vector<ClozeDeletion>& deletions, std::size_t d)
{
    // This relies on the deletions being sorted by open: those inside d follow it directly and
    // open before its close.
    std::size_t next = d + 1;
    while (next < deletions.size() && deletions[next].open < deletions[d].close) {
        ++next;
    }
    return next;
}

class Renderer {
public:
    Renderer(std::u16string_view text, const std::vector<ClozeDeletion>& deletions)
        : text_(text), deletions_(deletions)
    {}

    // The text from..to as card `number` shows it, its deletions from d on: that number's hidden,
    // the others' own text shown. Number 0 hides none.
    void Render(std::size_t d, std::size_t from, std::size_t to, int number, std::u16string& out)
    {
        // When a hint is rendered, from starts after deletions inside the text before the hint,
        // and those are skipped here.
        while (d < deletions_.size() && deletions_[d].open < from) { // before a hint
            d = pastInner(deletions_, d);
        }
        std::size_t i = from;
        while (d < deletions_.size() && deletions_[d].open < to) {
            const ClozeDeletion& deletion = deletions_[d];
            out.append(text_.substr(i, deletion.open - i));
            // This card's deletion becomes [hint] or [...]. The hint is rendered with number 0, so
            // deletions inside it show their text.
            if (has(deletion, number)) {
                std::u16string hint;
                if (deletion.hint != ClozeDeletion::kNoHint) {
                    Render(d + 1, deletion.hint + 2, deletion.close, 0, hint);
                }
                out += u"[" + (hint.empty() ? std::u16string(u"...") : hint) + u"]";
            } else {
                // Another number's deletion shows its text without its hint. The same number is
                // passed down, so a deletion of this card nested inside it is still hidden.
                Render(d + 1, deletion.textStart, deletion.TextEnd(), number, out);
            }
            // Output resumes after the deletion's "}}".
            i = deletion.close + 2;
            d = pastInner(deletions_, d);
        }
        out.append(text_.substr(i, to - i));
    }

    // The deleted texts of `number`, outermost first, joined by ", ".
    void Answer(int number, std::u16string& out)
    {
        // Only the outermost deletions of the number are listed. One nested inside another with
        // the same number is shown as part of the outer one's text: "{{c1::a {{c1::b}}}}" answers
        // "a b".
        for (std::size_t d = 0; d < deletions_.size();) {
            const ClozeDeletion& deletion = deletions_[d];
            if (!has(deletion, number)) {
                ++d;
                continue;
            }
            if (!out.empty()) {
                out += u", ";
            }
            Render(d + 1, deletion.textStart, deletion.TextEnd(), 0, out);
            d = pastInner(deletions_, d);
        }
    }

private:
    std::u16string_view text_;
    const std::vector<ClozeDeletion>& deletions_;
};

std::set<int> numbersOf(const std::vector<ClozeDeletion>& deletions)
{
    // The set gives each number once, in ascending order: deletions c2, c2 and c5 make two cards,
    // 2 and 5.
    std::set<int> numbers;
    for (const ClozeDeletion& deletion : deletions) {
        numbers.insert(deletion.numbers.begin(), deletion.numbers.end());
    }
    return numbers;
}

} // namespace

std::vector<ClozeDeletion> ClozeDeletions(std::u16string_view text)
{
    std::vector<ClozeDeletion> found;
    // Without any "{{" there can be no deletion.
    if (text.find(u"{{") == std::u16string_view::npos) {
        return found;
    }
    std::vector<ClozeDeletion> open;
    std::vector<int> numbers;
    for (std::size_t i = 0; i < text.size();) {
        // An opening wins over "}}" or "::" at the same position.
        if (const std::size_t length = opening(text, i, numbers);
            length > 0 && open.size() < kDeepest) {
            ClozeDeletion deletion;
            deletion.open = i;
            deletion.textStart = i + length;
            deletion.numbers = numbers;
            open.push_back(std::move(deletion));
            i += length;
        } else if (!open.empty() && text.substr(i, 2) == u"}}") {
            open.back().close = i;
            found.push_back(std::move(open.back()));
            open.pop_back();
            i += 2;
        } else if (!open.empty() && text.substr(i, 2) == u"::") {
            // Only the first "::" of the innermost open deletion counts as its hint; the "::" of
            // an opening is consumed with it.
            if (open.back().hint == ClozeDeletion::kNoHint) {
                open.back().hint = i;
            }
            i += 2;
        } else {
            // Deletions still open when the text ends are dropped, so their text stays plain.
            ++i;
        }
    }
    // Deletions are found as they close, inner before outer. Sorting by open puts each outer
    // deletion before those inside it, as pastInner and Renderer expect.
    std::sort(found.begin(), found.end(),
              [](const ClozeDeletion& a, const ClozeDeletion& b) { return a.open < b.open; });
    return found;
}

std::size_t ClozeCardCount(std::u16string_view text)
{
    // This parses the text but renders no card, so a note can be charged before its copies are
    // made.
    return numbersOf(ClozeDeletions(text)).size();
}

std::vector<ClozeCard> ClozeCards(std::u16string_view text)
{
    const std::vector<ClozeDeletion> deletions = ClozeDeletions(text);
    Renderer renderer(text, deletions);
    std::vector<ClozeCard> cards;
    for (const int number : numbersOf(deletions)) {
        ClozeCard card;
        card.number = number;
        // The question is the whole text rendered for this number.
        renderer.Render(0, 0, text.size(), number, card.question);
        renderer.Answer(number, card.answer);
        cards.push_back(std::move(card));
    }
    return cards;
}

} // namespace reading
