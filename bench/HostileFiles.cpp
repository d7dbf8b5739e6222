// SPDX-License-Identifier: MIT
// Writes into FOLDER the downloaded files that cost the most to read, at full size, for
// measuring the card maker while it reads them (bench/maker_answer.sh).
// Usage: hostile_files FOLDER

#include "tests/support/PeerFiles.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace testing_support;

// Random letters: deflate leaves them near their size, within the zip's bound of 64 times.
std::string randomLetters(std::size_t count)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> letter('a', 'z');
    std::string text(count, ' ');
    for (char& c : text) {
        c = static_cast<char>(letter(random));
    }
    return text;
}

// One cell whose unknown attribute holds `bytes` letters, which expat scans as one token.
std::string longAttribute(std::size_t bytes)
{
    return XlsxWithSheet("<row r=\"1\"><c r=\"A1\" t=\"s\" x=\"" + randomLetters(bytes) +
                             "\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c></row>",
                         "<si><t>a</t></si><si><t>b</t></si>");
}

// An ordinary workbook, only long: every row a card of its own.
std::string bigWorkbook(int rows)
{
    SheetRows cells;
    cells.reserve(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r) {
        cells.push_back({"Wort" + std::to_string(r), "слово" + std::to_string(r)});
    }
    return OdsFile({{"Слова", cells}});
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: hostile_files FOLDER\n", stderr);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    std::string lines;
    for (int i = 0; i < 5'000'000; ++i) {
        lines += "a\n";
    }
    const std::vector<std::pair<std::string, std::string>> files = {
        // notes.flds computed, 30 MB of hex for each note, in a package of a few hundred bytes.
        {"generated.apkg",
         AnkiPackage(GeneratedFieldsCollection(
                         "hex(zeroblob(15000000)) || char(31) || hex(zeroblob(15000000))"),
                     "collection.anki2")},
        {"attribute64.xlsx", longAttribute(64u << 20)},
        {"shared.xlsx", SharedStringInEveryRow(std::string(1u << 20, 'a'), 1'000'000)},
        {"big.ods", bigWorkbook(300'000)},
        {"lines.txt", lines},
    };
    for (const auto& [name, bytes] : files) {
        std::ofstream(folder / name, std::ios::binary) << bytes;
        std::printf("%s %zu\n", name.c_str(), bytes.size());
    }
    return 0;
}
