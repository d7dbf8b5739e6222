// SPDX-License-Identifier: MIT
#include "SideRules.h"

#include "findings/MixedScriptWords.h"
#include "findings/TerminalText.h"
#include "services/Utf8.h"

#include <algorithm>

namespace reading {
namespace {

// The first unit of a surrogate without its other half: UTF-8 cannot hold it.
std::optional<std::size_t> loneSurrogate(std::u16string_view text)
{
    // A valid high-low pair is skipped as one unit. Any other surrogate unit, such as a low one
    // first or a high one at the end, is lone and its index is returned.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (services::IsHighSurrogate(text[i]) && i + 1 < text.size() &&
            services::IsLowSurrogate(text[i + 1])) {
            ++i;
        } else if (services::IsSurrogate(text[i])) {
            return i;
        }
    }
    return std::nullopt;
}

std::string repeatsWord(std::size_t count)
{
    // Picks the Russian plural by the last digits: 1, 21 and 101 take "повтор"; 2 to 4 and 22 take
    // "повтора"; 11 to 14, 5 to 20 and 0 take "повторов". For example, 112 has lastTwo 12, so it
    // gives "повторов".
    const std::size_t lastTwo = count % 100;
    const std::size_t last = count % 10;
    if (last == 1 && lastTwo != 11) {
        return "повтор";
    }
    if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) {
        return "повтора";
    }
    return "повторов";
}

} // namespace

std::optional<std::u16string_view> CheckSide(std::u16string_view text, const SideRules& rules,
                                             std::u16string& room, std::vector<SideFinding>& found)
{
    // A lone surrogate stops the check at once: nothing is returned, and no later rule is tried.
    if (const auto lone = loneSurrogate(text)) {
        found.push_back({SideRule::LoneSurrogate, findings::Severity::Error, *lone,
                         "половина суррогатной пары UTF-16 без второй половины: такой знак нельзя "
                         "записать"});
        return std::nullopt;
    }
    if (const std::size_t lt = text.find(u'<'); lt != std::u16string_view::npos) {
        if (!rules.replaceLt) {
            found.push_back(
                {SideRule::LessThan, findings::Severity::Error, lt, std::string(kLessThanMessage)});
            return std::nullopt;
        }
        // Copies into room only when text does not already view it, so assign never reads from
        // itself. Findings below then count offsets in the replaced text, the one returned.
        if (text.data() != room.data()) {
            room.assign(text);
        }
        std::replace(room.begin(), room.end(), u'<', *rules.replaceLt);
        text = room;
    }
    // An empty side is only a warning; its text is still returned, so the side stays writable.
    if (text.empty()) {
        found.push_back({SideRule::EmptySide, findings::Severity::Warning, 0, "пустая сторона"});
    }
    findings::ForEachMixedScriptWord(text, [&](std::size_t offset, std::size_t length) {
        found.push_back({SideRule::MixedScript, findings::Severity::Warning, offset,
                         findings::JoinedMessage(
                             {"слово ", findings::QuoteForMessage(text.substr(offset, length)),
                              " смешивает латинские и кириллические буквы"})});
    });
    return text;
}

bool BlankText(std::u16string_view text)
{
    return text.find_first_not_of(u" \t") == std::u16string_view::npos;
}

CardFindings CheckCard(std::u16string_view first, std::u16string_view second,
                       const SideRules& rules)
{
    CardFindings card;
    // Two blank sides give no findings and stay writable; a single blank side is still checked.
    if (BlankText(first) && BlankText(second)) {
        return card;
    }
    // One room serves both sides. After the first call only has_value is kept, so the second call
    // may reuse the room.
    std::u16string room;
    card.writable = CheckSide(first, rules, room, card.found).has_value();
    if (card.writable) {
        // The second side is checked only if the first is writable. Its findings, appended after
        // secondFrom, are marked side 1.
        const std::size_t secondFrom = card.found.size();
        card.writable = CheckSide(second, rules, room, card.found).has_value();
        for (std::size_t i = secondFrom; i < card.found.size(); ++i) {
            card.found[i].side = 1;
        }
    }
    return card;
}

std::string RepeatMessage(int side, std::string_view text, std::string_view earlier)
{
    // Any side other than 0 reads as the second side.
    return findings::JoinedMessage({side == 0 ? "первая" : "вторая", " сторона ",
                                    findings::QuoteUtf8ForMessage(text), " уже была ", earlier});
}

std::string MoreRepeatsMessage(std::size_t count)
{
    return "и ещё " + std::to_string(count) + " " + repeatsWord(count) +
           " сторон, которые уже были выше";
}

} // namespace reading
