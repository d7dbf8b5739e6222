// SPDX-License-Identifier: MIT
#include "OutputPlan.h"

#include "WindowText.h"
#include "deck/Deck.h"
#include "services/TextDecoding.h"

#include <filesystem>

namespace vuvmake {

// The number of cards one output file holds, taken from deck::SideTable::kCards.
std::size_t CardsPerFile()
{
    return static_cast<std::size_t>(deck::SideTable::kCards);
}

std::vector<PlannedFile> PlanOutputs(const std::string& output, std::size_t cards,
                                     std::u16string_view name)
{
    const std::string listName = platform::ToUtf8(DoubleAmpersands(name));
    const std::size_t perFile = CardsPerFile();
    if (cards <= perFile) {
        // A list that fits in one file keeps the output path and list name unchanged.
        return {{output, listName, 0, cards}};
    }
    // Rounds up: 2 * perFile + 1 cards need 3 files, the last holding one card.
    const std::size_t files = (cards + perFile - 1) / perFile;
    const std::filesystem::path path(output);
    std::vector<PlannedFile> planned;
    for (std::size_t k = 1; k <= files; ++k) {
        const std::string number = std::to_string(k);
        std::filesystem::path part = path;
        // "out/words.vuv" becomes "out/words-1.vuv", "out/words-2.vuv" and so on, in the same
        // folder, and the list name gains " 1/3", " 2/3"…
        part.replace_filename(path.stem().string() + "-" + number + path.extension().string());
        planned.push_back({part.string(), listName + " " + number + "/" + std::to_string(files),
                           (k - 1) * perFile, std::min(cards, k * perFile)});
    }
    return planned;
}

std::string DefaultOutput(const std::string& input)
{
    return std::filesystem::path(input).replace_extension(".vuv").string();
}

std::u16string DefaultListName(const std::string& input)
{
    // Standard input has no file name to take a list name from.
    if (input == "-") {
        return u"слова";
    }
    return platform::DisplayFileName(std::filesystem::path(input).stem().string());
}

} // namespace vuvmake
