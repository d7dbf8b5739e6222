// SPDX-License-Identifier: MIT
#include "VuvmakeInvariants.h"

#include "deck/CardFileReader.h"
#include "services/TextDecoding.h"
#include "vuvcheck/CardCheck.h"
#include "vuvcheck/Tsv.h"
#include "vuvmake/CardFileWriter.h"
#include "vuvmake/CardMaker.h"
#include "vuvmake/OutputPlan.h"
#include "vuvmake/TableReader.h"
#include "vuvmake/formats/PeerFileError.h"
#include "vuvmake/formats/PeerInput.h"

#include <algorithm>
#include <memory>

namespace fuzzing {
namespace {

std::string checkMade(const vuvmake::MadeCards& made);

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

std::string checkFile(const vuvmake::CardList& cards, const vuvmake::PlannedFile& file, bool warned)
{
    const std::string bytes = vuvmake::CardFileText(cards, file.begin, file.end, file.listName);
    auto state = std::make_unique<deck::TrainingState>();
    const auto caption = deck::ReadCardText(platform::DecodeText(bytes).text, *state);
    if (!caption || platform::ToUtf8(*caption) != "<" + file.listName + ">") {
        return "the caption is not the list name";
    }
    if (state->max_rec + 1 != static_cast<int>(2 * (file.end - file.begin))) {
        return "the trainer read " + std::to_string(state->max_rec + 1) + " sides";
    }
    for (std::size_t card = file.begin; card < file.end; ++card) {
        const int slot = static_cast<int>(2 * (card - file.begin)) + 1;
        if (platform::ToUtf8(state->side_rec[slot]) != cards.First(card) ||
            platform::ToUtf8(state->side_rec[slot + 1]) != cards.Second(card)) {
            return "card " + std::to_string(card + 1) + " came back changed";
        }
        if (!shownAsGiven(cards.First(card)) || !shownAsGiven(cards.Second(card))) {
            return "card " + std::to_string(card + 1) + " is not shown as given";
        }
    }

    const vuvcheck::CheckResult checked = vuvcheck::CheckCardBytes(bytes);
    for (const vuvcheck::Finding& finding : checked.findings) {
        if (finding.severity == vuvcheck::Severity::Error ||
            (!warned && finding.severity == vuvcheck::Severity::Warning)) {
            return "vuvcheck found what vuvmake did not: " + finding.message;
        }
    }
    // The checker's export read back by vuvmake's own reader gives the same sides.
    const std::u16string tsv = platform::FromUtf8(vuvcheck::CardsAsTsv(checked.trained));
    vuvmake::TableReader reader(tsv, u'\t');
    std::vector<vuvmake::Diagnostic> problems;
    vuvmake::Record record;
    std::size_t card = file.begin;
    while (reader.Next(record, problems)) {
        if (card >= file.end || record.fields.size() != 2 ||
            platform::ToUtf8(record.fields[0].text) != cards.First(card) ||
            platform::ToUtf8(record.fields[1].text) != cards.Second(card)) {
            return "the TSV export of card " + std::to_string(card + 1) + " does not read back";
        }
        ++card;
    }
    if (!problems.empty() || card != file.end) {
        return "the TSV export does not read back whole";
    }
    return {};
}

} // namespace

std::string CheckVuvmakeInvariants(std::string_view bytes)
{
    if (bytes.empty()) {
        return {};
    }
    const auto choice = static_cast<unsigned char>(bytes[0]);
    vuvmake::MakeOptions options;
    options.csv = (choice & 1) != 0;
    if ((choice & 2) != 0) {
        options.replaceLt = u'‹';
    }
    if ((choice & 4) != 0) {
        options.firstColumn = 2;
        options.secondColumn = 1;
    }
    return checkMade(vuvmake::MakeCards(std::string(bytes.substr(1)), options));
}

std::string CheckPeerFileInvariants(std::string bytes)
{
    vuvmake::MakeOptions options;
    options.replaceLt = u'‹';
    try {
        const auto source = vuvmake::OpenPeerFile(bytes, {});
        if (!source) {
            return {};
        }
        return checkMade(vuvmake::MakeCards(*source, options));
    } catch (const vuvmake::PeerFileError&) {
        return {};
    }
}

namespace {

std::string checkMade(const vuvmake::MadeCards& made)
{
    if (made.failed) {
        return {};
    }
    if (made.cards.size() == 0) {
        return "accepted a list without cards";
    }
    const bool warned = !made.findings.empty();
    for (const vuvmake::PlannedFile& file :
         vuvmake::PlanOutputs("f.vuv", made.cards.size(), u"fuzz & co")) {
        if (file.end - file.begin > vuvmake::CardsPerFile()) {
            return "a file holds more cards than the trainer reads";
        }
        if (std::string problem = checkFile(made.cards, file, warned); !problem.empty()) {
            return problem;
        }
    }
    return {};
}

} // namespace

} // namespace fuzzing
