// SPDX-License-Identifier: MIT
#include "OutputPlan.h"

#include "deck/Deck.h"
#include "reading/WindowText.h"
#include "services/TextDecoding.h"

#include <filesystem>

namespace writing {

std::size_t CardsPerFile()
{
    // The limit is deck::SideTable::kCards, read as a size.
    return static_cast<std::size_t>(deck::SideTable::kCards);
}

std::vector<PlannedFile> PlanOutputs(const std::string& output, std::size_t cards,
                                     std::u16string_view name)
{
    const std::string listName = StoredListName(name);
    const std::size_t perFile = CardsPerFile();
    // At or under the limit, including zero cards, the set is one file at output itself, with the
    // unnumbered name and cards [0, cards).
    if (cards <= perFile) {
        return {{output, listName, 0, cards}};
    }
    // Rounds up. If the limit were 100, then 250 cards give 3 files, smaller 83 and larger 1, so
    // the parts hold 84, 83 and 83 cards.
    const std::size_t files = (cards + perFile - 1) / perFile;
    const std::size_t smaller = cards / files;
    const std::size_t larger = cards % files; // how many parts take one card more
    std::vector<PlannedFile> planned;
    std::size_t begin = 0;
    for (std::size_t k = 1; k <= files; ++k) {
        // The first `larger` parts take one extra card. The last end comes to exactly cards.
        const std::size_t end = begin + smaller + (k <= larger ? 1 : 0);
        planned.push_back({PartPath(output, k),
                           listName + " " + std::to_string(k) + "/" + std::to_string(files), begin,
                           end});
        begin = end;
    }
    return planned;
}

std::string StoredListName(std::u16string_view name)
{
    return services::ToUtf8(reading::DoubleAmpersands(name));
}

std::string PartPath(const std::string& output, std::size_t number)
{
    const std::filesystem::path path(output);
    std::filesystem::path part = path;
    // replace_filename keeps the folder: "dir/words.vuv" with 2 gives "dir/words-2.vuv", and
    // "words" gives "words-2".
    part.replace_filename(path.stem().string() + "-" + std::to_string(number) +
                          path.extension().string());
    return part.string();
}

std::string DefaultOutput(const std::string& input)
{
    // "list.txt" becomes "list.vuv"; "list" without an extension also becomes "list.vuv".
    return std::filesystem::path(input).replace_extension(".vuv").string();
}

std::u16string DefaultListName(const std::string& input)
{
    if (input == "-") {
        // Standard input has no file name to take the list name from.
        return u"слова";
    }
    return services::DisplayFileName(std::filesystem::path(input).stem().string());
}

} // namespace writing
