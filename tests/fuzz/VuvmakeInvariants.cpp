// SPDX-License-Identifier: MIT
#include "VuvmakeInvariants.h"

#include "cardcheck/CardCheck.h"
#include "cardcheck/Tsv.h"
#include "deck/CardFileReader.h"
#include "deck/Deck.h"
#include "reading/CardMaker.h"
#include "reading/TableReader.h"
#include "reading/formats/PeerFileError.h"
#include "reading/formats/PeerInput.h"
#include "services/TextDecoding.h"
#include "writing/CardFileWriter.h"
#include "writing/OutputPlan.h"

#include <optional>
#include <utility>
#include <vector>

namespace fuzzing {
namespace {

// A side the window shows as given holds no '<', and its '&' come in pairs.
bool shownAsGiven(std::string_view side)
{
    if (side.find('<') != std::string_view::npos) {
        return false;
    }
    for (std::size_t i = 0; i < side.size(); ++i) {
        if (side[i] == '&') {
            if (i + 1 >= side.size() || side[i + 1] != '&') {
                return false;
            }
            ++i;
        }
    }
    return true;
}

// The options the first byte picks: each bit one of them, the top two a separator or an
// encoding.
reading::MakeOptions optionsOf(unsigned char choice)
{
    reading::MakeOptions options;
    if ((choice & 1) != 0) {
        options.hint = reading::FormatHint::Csv;
    }
    if ((choice & 2) != 0) {
        options.replaceLt = u'‹';
    }
    if ((choice & 4) != 0) {
        options.columns = {2, 1};
    }
    if ((choice & 8) != 0) {
        options.html = true;
    }
    if ((choice & 16) != 0) {
        options.quotes = reading::Quotes::None;
    }
    options.stored = (choice & 32) != 0;
    switch (choice >> 6) {
    case 1:
        options.separator = u';';
        break;
    case 2:
        options.encoding = reading::InputEncoding::Windows1251;
        break;
    case 3:
        options.encoding = reading::InputEncoding::Utf16Le;
        break;
    default:
        break;
    }
    return options;
}

// Empty when a reading of one file stored, from slot 1, exactly cards [file.begin, file.end)
// of the list; else what differs.
// side(slot) gives the side stored in a slot, from 1.
template <typename Side>
std::string storedAsWritten(const reading::CardList& cards, const writing::PlannedFile& file,
                            int storedSides, const Side& side)
{
    if (storedSides != static_cast<int>(2 * (file.end - file.begin))) {
        return "the trainer read " + std::to_string(storedSides) + " sides";
    }
    for (std::size_t card = file.begin; card < file.end; ++card) {
        const int slot = static_cast<int>(2 * (card - file.begin)) + 1;
        if (services::ToUtf8(side(slot)) != cards.First(card) ||
            services::ToUtf8(side(slot + 1)) != cards.Second(card)) {
            return "card " + std::to_string(card + 1) + " came back changed";
        }
    }
    return {};
}

// One written file, read by the checker, which stores what the trainer stores (fuzz_vuvcheck
// holds it to the window's load on any bytes); the first of a list also by the window's own
// load, for the caption. The checker's export goes to tsv.
std::string checkFile(const reading::CardList& cards, const writing::PlannedFile& file,
                      const reading::MakeOptions& options, bool warned, bool first,
                      std::string& tsv)
{
    std::string bytes = writing::CardFileText(cards, file.begin, file.end, file.listName);
    // The findings one by one, as the command prints them. Stored sides may hold a single '&'
    // on purpose: only errors count then.
    const bool warningsCount = !warned && !options.stored;
    std::string problem;
    const cardcheck::CheckResult checked =
        cardcheck::CheckCardBytes(bytes, [&problem, warningsCount](const cardcheck::Finding& f) {
            if (problem.empty() &&
                (f.severity == cardcheck::Severity::Error ||
                 (warningsCount && f.severity == cardcheck::Severity::Warning))) {
                problem = "vuvcheck found what vuvmake did not: " + f.message;
            }
        });
    if (!problem.empty()) {
        return problem;
    }
    const deck::TrainingState& trained = checked.trained;
    if (std::string changed = storedAsWritten(
            cards, file, trained.max_rec + 1,
            [&](int slot) -> const std::u16string& { return trained.side_rec[slot]; });
        !changed.empty()) {
        return changed;
    }
    for (std::size_t card = file.begin; card < file.end; ++card) {
        if (!options.stored &&
            (!shownAsGiven(cards.First(card)) || !shownAsGiven(cards.Second(card)))) {
            return "card " + std::to_string(card + 1) + " is not shown as given";
        }
    }
    tsv += cardcheck::CardsAsTsv(checked.trained);
    if (!first) {
        return {};
    }
    const deck::ReadDeck read = deck::ReadCardFileBytes(std::move(bytes));
    if (!read.caption || services::ToUtf8(*read.caption) != "<" + file.listName + ">") {
        return "the caption is not the list name";
    }
    return storedAsWritten(cards, file, static_cast<int>(2 * read.cards.size()), [&](int slot) {
        const auto& card = read.cards[static_cast<std::size_t>((slot - 1) / 2)];
        return slot % 2 == 1 ? card.first : card.second;
    });
}

// The checker's exports of every file, read back by vuvmake's own reader, give the list's
// sides; and made again as stored sides, the same cards: the README's round trip. Once for the
// whole list, not a file at a time: the fuzzing build's files hold four cards.
std::string checkExport(const reading::CardList& cards, const std::string& tsv)
{
    const std::u16string text = services::FromUtf8(tsv);
    reading::TableReader reader(text, u'\t');
    reading::Record record;
    std::size_t card = 0;
    while (reader.Next(record)) {
        if (card >= cards.size() || record.fields.size() != 2 || record.fields[0].looseQuote ||
            record.fields[1].looseQuote ||
            services::ToUtf8(record.fields[0].Text()) != cards.First(card) ||
            services::ToUtf8(record.fields[1].Text()) != cards.Second(card)) {
            return "the TSV export of card " + std::to_string(card + 1) + " does not read back";
        }
        ++card;
    }
    if (card != cards.size()) {
        return "the TSV export does not read back whole";
    }
    reading::MakeOptions again;
    again.stored = true;
    const reading::MadeCards remade = reading::MakeCards(tsv, again);
    if (remade.failed || remade.cards.size() != cards.size()) {
        return "the TSV export made again as stored sides gives " +
               std::to_string(remade.cards.size()) + " cards";
    }
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (remade.cards.First(i) != cards.First(i) || remade.cards.Second(i) != cards.Second(i)) {
            return "card " + std::to_string(i + 1) +
                   " made again as stored sides came back changed";
        }
    }
    return {};
}

std::string checkMade(const reading::MadeCards& made, const reading::MakeOptions& options)
{
    if (made.failed) {
        return {};
    }
    if (made.cards.size() == 0) {
        return "accepted a list without cards";
    }
    const bool warned = !made.findings.empty();
    std::string tsv;
    const std::vector<writing::PlannedFile> files =
        writing::PlanOutputs("f.vuv", made.cards.size(), u"fuzz & co");
    for (const writing::PlannedFile& file : files) {
        if (file.end - file.begin > writing::CardsPerFile()) {
            return "a file holds more cards than the trainer reads";
        }
        if (std::string problem =
                checkFile(made.cards, file, options, warned, &file == &files.front(), tsv);
            !problem.empty()) {
            return problem;
        }
    }
    return checkExport(made.cards, tsv);
}

} // namespace

std::string CheckVuvmakeInvariants(std::string_view bytes)
{
    if (bytes.empty()) {
        return {};
    }
    const reading::MakeOptions options = optionsOf(static_cast<unsigned char>(bytes[0]));
    return checkMade(reading::MakeCards(std::string(bytes.substr(1)), options), options);
}

std::string CheckPeerFileInvariants(std::string bytes)
{
    reading::MakeOptions options;
    options.replaceLt = u'‹';
    try {
        const auto source = reading::OpenPeerFile(bytes, {});
        if (!source) {
            return {};
        }
        return checkMade(reading::MakeCards(*source, options), options);
    } catch (const reading::PeerFileError&) {
        return {};
    }
}

} // namespace fuzzing
