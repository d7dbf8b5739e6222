// SPDX-License-Identifier: MIT
// Loads or checks one very large card file and checks the peak memory it took.
// Usage: big_file_load write FILE MEGABYTES KIND
//        big_file_load load|check FILE LIMIT_RATIO CARDS
// A separate process, so that the peak belongs to the load (or the check) alone.

#include "cardcheck/CardCheck.h"
#include "deck/CardFileReader.h"
#include "services/TextDecoding.h"
#include "services/TextFile.h"
#include "tests/support/SilentDisplay.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

using testing_support::SilentDisplay;

const std::string kCardTag = "<card sides=\"2\">";
const std::string kSideTag = "<side type=\"txt\">";

// A file of one kind: what comes after the list tag's start, a unit repeated to the size,
// and what ends it.
struct Kind {
    std::string afterHead;
    std::string unit;
    std::string tail;
};

const std::map<std::string, Kind>& kinds()
{
    const std::string abCard = kCardTag + kSideTag + "a</side>" + kSideTag + "b</side>";
    static const std::map<std::string, Kind> all = {
        // A long deck of short cards, the trainer keeping the first 512.
        {"many-cards",
         {"Big\">\n", kCardTag + kSideTag + "word</side>" + kSideTag + "слово</side></card>\n",
          "</cardlist>\n"}},
        // A list name that never closes: the whole file becomes the open button's caption.
        {"endless-list-tag", {"", std::string(4096, 'n'), ""}},
        // What a script writes: no line breaks, the same sides again and again.
        {"one-line-repeated", {"P\">", abCard + "</card>", ""}},
        {"cards-without-end", {"P\">", abCard, ""}},
        {"stop-after-line-breaks",
         {"P\">", std::string(4096, '\n'), kCardTag + "<side type=\"img\">"}},
        // One card whose first side fills the file (ASCII: the text doubles when decoded).
        {"one-long-side",
         {"P\">" + kCardTag + kSideTag, "abcdefgh words ",
          "</side>" + kSideTag + "x</side></card>"}},
        {"ampersands-in-a-side",
         {"P\">" + kCardTag + kSideTag, "& ", "</side>" + kSideTag + "x</side></card>"}},
        {"only-openings", {"P\">", std::string(4096, '<'), ""}},
        {"only-card-tags", {"P\">", kCardTag, ""}},
        {"cards-cut-after-a-side", {"P\">", kCardTag + kSideTag + "x", ""}},
    };
    return all;
}

// 512 cards whose sides fill the whole file: the most a load can have to store.
void writeLongSides(std::ofstream& out, long long target)
{
    out << "Big\">\n";
    std::string side;
    while (static_cast<long long>(side.size()) < target / 1024) {
        side += "abcdefgh words ";
    }
    for (int i = 0; i < 512; ++i) {
        out << kCardTag << kSideTag << side << "</side>" << kSideTag << side << "</side></card>\n";
    }
    out << "</cardlist>\n";
}

int write(const std::string& file, long long megabytes, const std::string& kind)
{
    const long long target = megabytes * 1024 * 1024;
    std::ofstream out(file, std::ios::binary);
    out << "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<cardlist name=\"";
    if (kind == "long-sides") {
        writeLongSides(out, target);
        return out ? 0 : 1;
    }
    const auto found = kinds().find(kind);
    if (found == kinds().end()) {
        std::cerr << "no kind " << kind << "\n";
        return 2;
    }
    const Kind& k = found->second;
    out << k.afterHead;
    std::string block;
    while (block.size() < (1u << 20)) {
        block += k.unit;
    }
    for (long long written = 0; written < target; written += static_cast<long long>(block.size())) {
        out << block;
    }
    out << k.tail;
    return out ? 0 : 1;
}

int measure(const std::string& mode, const std::string& file, double limit, int cards)
{
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) {
        std::cerr << "no file " << file << "\n";
        return 1;
    }
    int stored = 0;
    std::size_t findings = 0;
    if (mode == "load") {
        deck::TrainingState state;
        SilentDisplay display;
        deck::LoadCardFile(state, display, file);
        stored = (state.max_rec + 1) / 2;
    } else {
        // As vuvcheck does: each finding goes out as it is found, none is kept.
        const cardcheck::CheckResult result = cardcheck::CheckCardBytes(
            services::ReadNativeFile(file), [&](const cardcheck::Finding&) { ++findings; });
        stored = (result.trained.max_rec + 1) / 2;
    }
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const double peak = static_cast<double>(usage.ru_maxrss) * 1024.0;
    const double ratio = peak / static_cast<double>(info.st_size);
    std::printf("%s: cards %d, findings %zu, file %.1f MB, peak %.1f MB, %.2f x the file (limit "
                "%.2f)\n",
                mode.c_str(), stored, findings, static_cast<double>(info.st_size) / 1048576.0,
                peak / 1048576.0, ratio, limit);
    const bool ok = stored == cards && ratio <= limit;
    std::printf("%d passed, %d failed\n", ok ? 1 : 0, ok ? 0 : 1);
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "write" && argc == 5) {
        return write(argv[2], std::stoll(argv[3]), argv[4]);
    }
    if ((mode == "load" || mode == "check") && argc == 5) {
        return measure(mode, argv[2], std::stod(argv[3]), std::stoi(argv[4]));
    }
    std::cerr << "usage: big_file_load write FILE MEGABYTES KIND | load|check FILE LIMIT_RATIO "
                 "CARDS\n";
    return 2;
}
