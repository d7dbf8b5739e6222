// SPDX-License-Identifier: MIT
#include "VuvmakeRun.h"

#include "deck/CardFileReader.h"
#include "tests/support/RecordingDisplay.h"
#include "tests/support/TextHelpers.h"
#include "tools/vuvmake/Command.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace vuvmake_test {

// Swaps the console for two string streams, so a test gets RunVuvmake's status and everything it
// printed to each stream as plain strings.
RunResult Run(const std::vector<std::string>& args)
{
    std::ostringstream out;
    std::ostringstream err;
    RunResult result;
    result.status = vuvmake::RunVuvmake(args, out, err);
    result.out = out.str();
    result.err = err.str();
    return result;
}

std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> files;
    // Keys are paths relative to folder, so two snapshots of one directory compare equal only when
    // the same regular files exist with the same bytes; directories are not recorded.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files[std::filesystem::relative(entry.path(), folder).string()] =
                ReadBytes(entry.path());
        }
    }
    return files;
}

std::string ReadBytes(const std::filesystem::path& file)
{
    // Binary mode keeps the bytes exactly as stored, with no newline translation, which the
    // byte-for-byte comparisons in Snapshot and the tests rely on.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string WrittenBy(const std::string& file)
{
    return ReadBytes(std::filesystem::path(KALVORO_WRITTEN) / file);
}

Trained TrainerReads(const std::string& bytes)
{
    deck::TrainingState state;
    testing_support::RecordingDisplay display;
    deck::LoadCardBytes(state, display, bytes);
    Trained trained;
    trained.storedSides = state.max_rec + 1;
    // Pairs start at slot 1 and slot 0 is never read: slots 1 and 2 form the first card, 3 and 4
    // the next, and so on while slot does not pass max_rec.
    for (int slot = 1; slot + 1 <= state.max_rec + 1; slot += 2) {
        trained.cards.emplace_back(testing_support::Utf8(state.side_rec[slot]),
                                   testing_support::Utf8(state.side_rec[slot + 1]));
    }
    // The caption is whatever LoadCardBytes left on button3 of the recording display.
    trained.caption = testing_support::Utf8(display.button3.text);
    return trained;
}

} // namespace vuvmake_test
