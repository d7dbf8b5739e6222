// SPDX-License-Identifier: MIT
#include "Import.h"

#include "InputFile.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace vuvmake {
namespace {

bool isCsvByName(const std::string& input)
{
    std::string extension = std::filesystem::path(input).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".csv";
}

} // namespace

MakeOptions MakeOptionsFor(const Options& options)
{
    MakeOptions make;
    make.csv = options.format == InputFormat::Csv ||
               (options.format == InputFormat::ByName && isCsvByName(options.input));
    make.firstColumn = options.firstColumn;
    make.secondColumn = options.secondColumn;
    make.replaceLt = options.replaceLt;
    return make;
}

MadeCards ImportWordList(const Options& options)
{
    return MakeCards(ReadInput(options.input), MakeOptionsFor(options));
}

} // namespace vuvmake
