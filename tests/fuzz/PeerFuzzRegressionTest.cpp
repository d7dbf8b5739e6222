// SPDX-License-Identifier: MIT
#include "PeerFuzzInputs.h"
#include "SavedInputs.h"
#include "VuvmakeInvariants.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Every sheet, vocabulary and collection the peer readers' fuzzers were seeded with or ever found
// keeps the invariants.
TEST(PeerFuzzRegressions, EverySavedInputKeepsTheInvariants)
{
    const std::string folder = KALVORO_FUZZ_FOLDER;
    // Each name is the fuzzer's folder prefix, and its function turns a saved input into the file
    // that fuzzer handed the reader; the vocabulary, Anki and xls inputs are already whole files,
    // so they pass through unchanged.
    const std::vector<std::pair<std::string, std::function<std::string(std::string_view)>>>
        targets = {{"vuvmake_sheet", fuzzing::SheetFile},
                   {"vuvmake_kvtml",
                    [](std::string_view bytes) {
                        return std::string(bytes);
                    }},
                   {"vuvmake_anki",
                    [](std::string_view bytes) {
                        return std::string(bytes);
                    }},
                   {"vuvmake_documents", fuzzing::DocumentFile},
                   {"vuvmake_xls", [](std::string_view bytes) {
                        return std::string(bytes);
                    }}};
    for (const auto& [name, file] : targets) {
        // A target's corpus and regressions are replayed together; both folders must exist, since
        // directory_iterator throws on a missing one.
        const auto inputs = fuzzing::SavedInputs(
            {folder + "/" + name + "-corpus", folder + "/" + name + "-regressions"});
        // Without this, a target with no saved inputs would pass without checking anything.
        EXPECT_GT(inputs.size(), 0u) << "no saved inputs for " << name;
        for (const auto& [path, bytes] : inputs) {
            SCOPED_TRACE(path);
            // A refused file also gives an empty report, so only an accepted file that does not
            // come back whole fails here.
            EXPECT_EQ(fuzzing::CheckPeerFileInvariants(file(bytes)), "");
        }
    }
}

} // namespace
