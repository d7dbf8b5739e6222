// SPDX-License-Identifier: MIT
#include "OutputCheck.h"

#include "EarlierOutputs.h"
#include "findings/FileKind.h"
#include "findings/TerminalText.h"
#include "services/TextDecoding.h"

#include <algorithm>
#include <map>
#include <sys/stat.h>
#include <utility>

namespace writing {
namespace {

// The stored name is UTF-8 and is decoded before it is quoted for the message.
std::string quotedName(const std::string& listName)
{
    return findings::QuoteForMessage(services::FromUtf8(listName));
}

// "«a», «b»" or "«a» … «z» (40)".
std::string somePaths(const std::vector<std::string>& paths)
{
    // More than three paths give the first, the last and the count. With 40 paths that is "«a» …
    // «z» (40)".
    if (paths.size() > 3) {
        return findings::QuotePath(paths.front()) + " … " + findings::QuotePath(paths.back()) +
               " (" + std::to_string(paths.size()) + ")";
    }
    std::string text;
    for (const std::string& path : paths) {
        text += (text.empty() ? "" : ", ") + findings::QuotePath(path);
    }
    return text;
}

void refuse(OutputCheck& check, int status, std::string message, findings::Remedy remedy = {})
{
    // The status keeps the worst refusal: a 2 is not lowered by a later 1.
    check.status = std::max(check.status, status);
    check.errors.emplace_back(std::move(message), std::move(remedy));
}

void checkPlanned(const std::vector<PlannedFile>& plan, const std::string& input, bool force,
                  OutputCheck& check)
{
    struct stat in {};
    // "-" names standard input, which has no file to compare. A failed stat also turns the
    // comparison off.
    const bool inputKnown = input != "-" && ::stat(input.c_str(), &in) == 0;
    for (const PlannedFile& file : plan) {
        struct stat link {};
        // lstat looks at a link itself. A name with nothing at it has nothing to refuse.
        if (::lstat(file.path.c_str(), &link) != 0) {
            continue;
        }
        struct stat target {};
        const std::string path = findings::QuotePath(file.path);
        // stat follows links and compares device and inode. A link to the input, or another
        // spelling of its path, is caught as the input.
        if (inputKnown && ::stat(file.path.c_str(), &target) == 0 && target.st_dev == in.st_dev &&
            target.st_ino == in.st_ino) {
            refuse(check, 1,
                   path + " — это входной файл; укажите другой выходной файл: -o ФАЙЛ.vuv");
        } else if (S_ISLNK(link.st_mode) && !force) {
            // Even a link to nowhere is a name taken.
            refuse(check, 1, path + " уже есть: это символьная ссылка",
                   findings::RemedyKind::LinkNotReplaced);
        } else if (!S_ISREG(link.st_mode)) {
            // Reached by anything not regular, including a link under force, so force never
            // replaces a link, folder, device, FIFO or socket (status 2).
            refuse(check, 2, path + " — " + findings::FileKindName(link.st_mode),
                   findings::RemedyKind::OnlyRegularFiles);
        } else if (!force) {
            // An ordinary file is refused only without force; with force it passes and is
            // replaced.
            refuse(check, 1, path + " уже есть", findings::RemedyKind::ReplaceOutput);
        }
    }
}

void checkEarlierParts(const EarlierOutputs& earlier, std::size_t newParts,
                       const std::string& listName, bool force, OutputCheck& check)
{
    // Earlier parts are grouped by list name and total count, so each written set is one entry.
    std::map<std::pair<std::string, std::size_t>, std::vector<const EarlierFile*>> sets;
    std::vector<std::string> stale;
    std::vector<std::string> foreign;
    for (const EarlierFile& file : earlier.parts) {
        const auto name = file.listName ? SplitPartName(*file.listName) : std::nullopt;
        // A file counts as a part only if it is regular, its stored name splits as "NAME K/N", and
        // K equals the number in its file name.
        const bool isPart = file.regular && name && name->part == file.part;
        if (isPart) {
            sets[{name->name, name->parts}].push_back(&file);
        }
        // Parts up to newParts are new files in the plan, already judged by checkPlanned. With
        // newParts 0 every earlier part is looked at.
        if (file.part <= newParts) {
            continue; // replaced, or refused above
        }
        // Parts of this list beyond the new set are stale. Anything else beyond it, such as
        // another list's part, a non-part or an unreadable file, is foreign.
        if (isPart && name->name == listName) {
            stale.push_back(file.path);
        } else {
            foreign.push_back(file.path);
        }
    }

    // A run killed while it renamed leaves parts of two sets, or a set with holes.
    if (sets.size() > 1) {
        std::string examples;
        for (const auto& [key, files] : sets) {
            examples += (examples.empty() ? "" : ", ") + findings::QuotePath(files.front()->path) +
                        " — " + quotedName(*files.front()->listName);
        }
        check.warnings.push_back("части из разных запусков: " + examples +
                                 "; похоже, прежняя запись была прервана");
    } else if (sets.size() == 1) {
        const auto& [key, files] = *sets.begin();
        // "W 1/3" and "W 3/3" alone give 2 of 3, which is warned of as an interrupted write.
        if (files.size() < key.second) {
            check.warnings.push_back("из " + std::to_string(key.second) + " частей списка " +
                                     quotedName(key.first) + " есть только " +
                                     std::to_string(files.size()) +
                                     "; похоже, прежняя запись была прервана");
        }
    }

    if (!stale.empty()) {
        if (force) {
            // With force, stale parts become removals. WriteOutputs passes them to StagedFiles so
            // they go in the same commit as the new files.
            check.removals = stale;
        } else {
            check.warnings.emplace_back("прежние части списка остаются: " + somePaths(stale),
                                        findings::RemedyKind::RemoveEarlierParts);
        }
    }
    // Foreign files are never removed. Their warning is given only under force, when the user
    // might expect them gone.
    if (!foreign.empty() && force) {
        check.warnings.push_back("оставлены " + somePaths(foreign) + ": это не части списка " +
                                 quotedName(listName) + ", записанные vuvmake");
    }
}

void checkLeftovers(const EarlierOutputs& earlier, const std::string& listName, OutputCheck& check)
{
    for (const EarlierFile& file : earlier.leftovers) {
        // A leftover whose start held no list name, or that is not a regular file, is not
        // reported.
        if (!file.listName) {
            continue;
        }
        const auto name = SplitPartName(*file.listName);
        // It matches this list either as an unsplit file of the same name or as one of its parts.
        if (*file.listName == listName || (name && name->name == listName)) {
            check.warnings.push_back(
                "осталось от прерванной записи: " + findings::QuotePath(file.path) + " (список " +
                quotedName(*file.listName) + "); файл не тронут");
        }
    }
}

} // namespace

OutputCheck CheckOutputs(const std::vector<PlannedFile>& plan, const std::string& output,
                         const std::string& listName, const std::string& input, bool force)
{
    OutputCheck check;
    checkPlanned(plan, input, force, check);
    const EarlierOutputs earlier = FindEarlierOutputs(output);
    // A single output does not use OUTPUT-K names, so 0 makes every earlier part count as beyond
    // it. A plan of 3 files leaves parts 4 and up.
    checkEarlierParts(earlier, plan.size() > 1 ? plan.size() : 0, listName, force, check);
    checkLeftovers(earlier, listName, check);
    return check;
}

} // namespace writing
