// SPDX-License-Identifier: MIT
#include "EarlierOutputs.h"

#include "CardFileWriter.h"
#include "OutputPlan.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace writing {
namespace {

// A whole number without leading zeros, as PlanOutputs writes part numbers.
std::optional<std::size_t> number(std::string_view text)
{
    // from_chars reads only digits and leaves value at 0 when it fails.
    std::size_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The text must be all digits with nothing after them and no overflow, and it must not start
    // with '0'. So "12" gives 12, while "012", "0", "12a" and "" give nothing. This matches the
    // numbers std::to_string produces for parts counted from 1.
    if (error != std::errc() || end != text.data() + text.size() || text.empty() ||
        text[0] == '0') {
        return std::nullopt;
    }
    return value;
}

bool isLeftoverName(std::string_view name)
{
    constexpr std::string_view kPrefix = ".vuvmake-";
    // Only ".vuvmake-" names ending in ".tmp" or ".old" qualify, the forms StagedFiles gives its
    // temporaries and set-aside files. The ".lock" file of OutputLock is never taken for a
    // leftover.
    if (!name.starts_with(kPrefix) || !(name.ends_with(".tmp") || name.ends_with(".old"))) {
        return false;
    }
    // The 4 is the length of ".tmp" or ".old". What lies between prefix and suffix must be exactly
    // 16 hex digits.
    const std::string_view digits = name.substr(kPrefix.size(), name.size() - kPrefix.size() - 4);
    return digits.size() == 16 && std::all_of(digits.begin(), digits.end(), [](char c) {
               return std::isxdigit(static_cast<unsigned char>(c));
           });
}

// Looks at the file without following a link or waiting on a FIFO.
EarlierFile describe(std::string path, std::size_t part)
{
    // Starts as not regular with no name. That is what a name that cannot be opened gets back,
    // such as a missing file or a symbolic link refused by O_NOFOLLOW.
    EarlierFile file{std::move(path), part, false, std::nullopt};
    // O_NONBLOCK keeps the open from waiting for a FIFO's writer, and O_NOFOLLOW makes a link fail
    // to open rather than reach its target.
    const int fd = ::open(file.path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return file;
    }
    struct stat info {};
    // Only a regular file is read. A folder, device or FIFO stays regular == false with no list
    // name.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        file.regular = true;
        // The name stands in the first line; a long one is still far below this.
        std::string start(1 << 16, '\0');
        // A single read of up to 64 KiB. Only these first bytes are handed to WrittenListName.
        const ssize_t got = ::read(fd, start.data(), start.size());
        if (got > 0) {
            start.resize(static_cast<std::size_t>(got));
            file.listName = WrittenListName(start);
        }
    }
    ::close(fd);
    return file;
}

} // namespace

EarlierOutputs FindEarlierOutputs(const std::string& output)
{
    // For "dir/words.vuv" the stem is "words-", the extension ".vuv" and the folder "dir". An
    // output with no folder part reads ".".
    const std::filesystem::path path(output);
    const std::string stem = path.stem().string() + "-";
    const std::string extension = path.extension().string();
    const std::string folder = path.parent_path().empty() ? "." : path.parent_path().string();

    EarlierOutputs found;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return found;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        // Strictly longer, so something stands between "words-" and ".vuv" to be read as the
        // number.
        if (name.size() > stem.size() + extension.size() && name.starts_with(stem) &&
            name.ends_with(extension)) {
            // "words-12.vuv" leaves "12", so part 12.
            const auto part =
                number(name.substr(stem.size(), name.size() - stem.size() - extension.size()));
            // The name must be exactly the one PartPath builds for that number, so only files
            // PlanOutputs could have named are taken as parts.
            if (part && PartPath(output, *part) == (path.parent_path() / name).string()) {
                found.parts.push_back({PartPath(output, *part), *part, false, std::nullopt});
            }
        } else if (isLeftoverName(name)) {
            // Leftovers carry part 0. They are described after the folder is closed, like the
            // parts.
            found.leftovers.push_back(
                {(path.parent_path() / name).string(), 0, false, std::nullopt});
        }
    }
    ::closedir(dir);
    // readdir gives no order, so parts are sorted by K to keep the promise of EarlierOutputs.
    std::sort(found.parts.begin(), found.parts.end(),
              [](const EarlierFile& a, const EarlierFile& b) { return a.part < b.part; });
    for (EarlierFile& file : found.parts) {
        // Each entry is replaced whole by what describe finds, including regular and listName.
        file = describe(file.path, file.part);
    }
    for (EarlierFile& file : found.leftovers) {
        file = describe(file.path, 0);
    }
    return found;
}

std::optional<PartName> SplitPartName(const std::string& listName)
{
    // Splits at the last space and the last slash. "Words 2/3" gives name "Words", part 2 of 3,
    // and a name with spaces of its own still splits at the final one.
    const std::size_t space = listName.rfind(' ');
    const std::size_t slash = listName.rfind('/');
    if (space == std::string::npos || slash == std::string::npos || slash < space) {
        return std::nullopt;
    }
    const std::string_view text(listName);
    const auto part = number(text.substr(space + 1, slash - space - 1));
    const auto parts = number(text.substr(slash + 1));
    // Parts numbered from 1 up to the total. Zero is refused by number, and "Words 4/3" gives
    // nothing.
    if (!part || !parts || *part > *parts) {
        return std::nullopt;
    }
    return PartName{listName.substr(0, space), *part, *parts};
}

} // namespace writing
