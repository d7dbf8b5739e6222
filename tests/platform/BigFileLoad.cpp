// SPDX-License-Identifier: MIT
// Loads one very large card file the way the window does and checks the peak memory it took.
// Usage: big_file_load write FILE MEGABYTES KIND   (many-cards, long-sides, endless-list-tag)
//        big_file_load load FILE LIMIT_RATIO CARDS
// A separate process, so that the peak belongs to the load alone.

#include "deck/CardFileReader.h"
#include "platform/TextDecoding.h"
#include "tests/support/SilentDisplay.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

using testing_support::SilentDisplay;

// many-cards: a long deck of short cards, the trainer keeping the first 512. long-sides: 512
// cards whose sides fill the whole file, the most a load can have to store.
int write(const std::string& file, long long megabytes, const std::string& kind)
{
    const long long target = megabytes * 1024 * 1024;
    std::ofstream out(file, std::ios::binary);
    out << "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<cardlist name=\"";
    long long written = 0;
    if (kind == "endless-list-tag") {
        // A list name that never closes: the whole file becomes the open button's caption.
        const std::string chunk(4096, 'n');
        for (; written < target; written += static_cast<long long>(chunk.size())) {
            out << chunk;
        }
        return out ? 0 : 1;
    }
    out << "Big\">\n";
    if (kind == "many-cards") {
        const std::string card = "<card sides=\"2\"><side type=\"txt\">word</side>"
                                 "<side type=\"txt\">слово</side></card>\n";
        for (; written < target; written += static_cast<long long>(card.size())) {
            out << card;
        }
    } else {
        const long long sideBytes = target / 1024;
        const std::string chunk = "abcdefgh words "; // ASCII: the text doubles when decoded
        std::string side;
        while (static_cast<long long>(side.size()) < sideBytes) {
            side += chunk;
        }
        for (int i = 0; i < 512; ++i) {
            out << "<card sides=\"2\"><side type=\"txt\">" << side << "</side><side type=\"txt\">"
                << side << "</side></card>\n";
        }
    }
    out << "</cardlist>\n";
    return out ? 0 : 1;
}

int load(const std::string& file, double limit, int cards)
{
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) {
        std::cerr << "no file " << file << "\n";
        return 1;
    }
    deck::TrainingState state;
    SilentDisplay display;
    deck::LoadCardFile(state, display, platform::FromUtf8(file));
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const double peak = static_cast<double>(usage.ru_maxrss) * 1024.0;
    const double ratio = peak / static_cast<double>(info.st_size);
    std::printf("cards %d, file %.1f MB, peak %.1f MB, %.2f x the file (limit %.2f)\n",
                (state.max_rec + 1) / 2, static_cast<double>(info.st_size) / 1048576.0,
                peak / 1048576.0, ratio, limit);
    const bool ok = (state.max_rec + 1) / 2 == cards && ratio <= limit;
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
    if (mode == "load" && argc == 5) {
        return load(argv[2], std::stod(argv[3]), std::stoi(argv[4]));
    }
    std::cerr << "usage: big_file_load write FILE MEGABYTES KIND | load FILE LIMIT_RATIO CARDS\n";
    return 2;
}
