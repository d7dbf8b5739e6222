// SPDX-License-Identifier: MIT
#include "Cloze.h"

#include <algorithm>
#include <memory>
#include <set>

namespace reading {
namespace {

constexpr std::size_t kDeepest = 64; // deletions inside deletions
constexpr int kLargestNumber = 1000;

struct Node {
    std::u16string text; // a run of text; for a deletion never closed, its opening as written
    bool deletion = false;
    std::vector<int> numbers;
    std::vector<std::unique_ptr<Node>> children;
};

// "{{c12::" or "{{c1,2::" at i: the numbers and the length, or nothing.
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
        while (at < text.size() && text[at] >= u'0' && text[at] <= u'9' &&
               value <= kLargestNumber) {
            value = value * 10 + (text[at] - u'0');
            ++at;
        }
        if (at == digits || value == 0 || value > kLargestNumber) {
            return 0;
        }
        numbers.push_back(value);
        if (at < text.size() && text[at] == u',') {
            ++at;
            continue;
        }
        break;
    }
    return text.substr(at, 2) == u"::" ? at + 2 - i : 0;
}

std::unique_ptr<Node> parse(std::u16string_view text)
{
    auto root = std::make_unique<Node>();
    std::vector<Node*> open{root.get()};
    std::vector<int> numbers;
    std::u16string run;
    const auto flush = [&] {
        if (!run.empty()) {
            auto node = std::make_unique<Node>();
            node->text = std::move(run);
            open.back()->children.push_back(std::move(node));
            run.clear();
        }
    };
    for (std::size_t i = 0; i < text.size();) {
        if (const std::size_t length = opening(text, i, numbers);
            length > 0 && open.size() <= kDeepest) {
            flush();
            auto node = std::make_unique<Node>();
            node->deletion = true;
            node->numbers = numbers;
            node->text = text.substr(i, length);
            Node* raw = node.get();
            open.back()->children.push_back(std::move(node));
            open.push_back(raw);
            i += length;
        } else if (open.size() > 1 && text.substr(i, 2) == u"}}") {
            flush();
            open.pop_back();
            i += 2;
        } else {
            run.push_back(text[i++]);
        }
    }
    flush();
    // A deletion never closed is text, its opening included, as Anki shows it.
    for (std::size_t i = 1; i < open.size(); ++i) {
        open[i]->deletion = false;
        open[i]->numbers.clear();
    }
    return root;
}

bool has(const Node& node, int number)
{
    return std::find(node.numbers.begin(), node.numbers.end(), number) != node.numbers.end();
}

void collectNumbers(const Node& node, std::set<int>& numbers)
{
    numbers.insert(node.numbers.begin(), node.numbers.end());
    for (const auto& child : node.children) {
        collectNumbers(*child, numbers);
    }
}

// A deletion's own text and its hint: the hint follows the first "::" in the deletion's text
// outside nested deletions.
struct Split {
    std::size_t child = 0;  // the child holding the "::", or children.size()
    std::size_t offset = 0; // where in its text
};

Split hintSplit(const Node& node)
{
    for (std::size_t i = 0; i < node.children.size(); ++i) {
        const Node& child = *node.children[i];
        if (!child.deletion) {
            if (const std::size_t at = child.text.find(u"::"); at != std::u16string::npos) {
                return {i, at};
            }
        }
    }
    return {node.children.size(), 0};
}

void render(const Node& node, int number, std::u16string& out);

// The text of a deletion's content, before its hint; a deletion of `number` inside is hidden too.
void content(const Node& node, int number, std::u16string& out)
{
    const Split split = hintSplit(node);
    for (std::size_t i = 0; i < node.children.size() && i <= split.child; ++i) {
        const Node& child = *node.children[i];
        if (i == split.child) {
            out.append(child.text, 0, split.offset);
        } else {
            render(child, number, out);
        }
    }
}

std::u16string hint(const Node& node)
{
    const Split split = hintSplit(node);
    std::u16string text;
    for (std::size_t i = split.child; i < node.children.size(); ++i) {
        const Node& child = *node.children[i];
        if (i == split.child) {
            text.append(child.text, split.offset + 2);
        } else {
            content(child, 0, text);
        }
    }
    return text;
}

void render(const Node& node, int number, std::u16string& out)
{
    if (!node.deletion) { // a run of text, the root, or a deletion never closed
        out += node.text;
        for (const auto& child : node.children) {
            render(*child, number, out);
        }
        return;
    }
    if (has(node, number)) {
        const Split split = hintSplit(node);
        const std::u16string text = split.child < node.children.size() ? hint(node) : u"";
        out += u"[" + (text.empty() ? std::u16string(u"...") : text) + u"]";
        return;
    }
    content(node, number, out);
}

void answers(const Node& node, int number, std::u16string& out)
{
    for (const auto& child : node.children) {
        if (child->deletion && has(*child, number)) {
            if (!out.empty()) {
                out += u", ";
            }
            content(*child, 0, out);
        } else {
            answers(*child, number, out);
        }
    }
}

} // namespace

std::size_t ClozeCardCount(std::u16string_view text)
{
    const std::unique_ptr<Node> root = parse(text);
    std::set<int> numbers;
    collectNumbers(*root, numbers);
    return numbers.size();
}

std::vector<ClozeCard> ClozeCards(std::u16string_view text)
{
    const std::unique_ptr<Node> root = parse(text);
    std::set<int> numbers;
    collectNumbers(*root, numbers);
    std::vector<ClozeCard> cards;
    for (const int number : numbers) {
        ClozeCard card;
        card.number = number;
        render(*root, number, card.question);
        answers(*root, number, card.answer);
        cards.push_back(std::move(card));
    }
    return cards;
}

} // namespace reading
