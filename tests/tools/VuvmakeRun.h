// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace vuvmake_test {

struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs vuvmake in-process with these arguments.
RunResult Run(const std::vector<std::string>& args);

// Every file below folder with its bytes, to see that nothing was created or changed.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder);

std::string ReadBytes(const std::filesystem::path& file);

// The bytes of a small file another program wrote, kept in tests/tools/written (make-written.py
// there says how each was made).
std::string WrittenBy(const std::string& file);

// The sides a card file's bytes give to the trainer's reader, in order, as UTF-8 pairs; and
// the caption it puts on the open button.
struct Trained {
    std::vector<std::pair<std::string, std::string>> cards;
    std::string caption;
    int storedSides = 0;
};
Trained TrainerReads(const std::string& bytes);

} // namespace vuvmake_test
