// SPDX-License-Identifier: MIT
#include "CardReaderInvariants.h"

#include "deck/CardFileReader.h"
#include "deck/TrainingRun.h"
#include "services/TextDecoding.h"
#include "tests/support/SilentDisplay.h"

#include <algorithm>

namespace fuzzing {
namespace {

using testing_support::SilentDisplay;

// Draws spread over [0, 1) without a clock, so every run of an input is the same.
class SteppingRandom final : public services::RandomSource {
public:
    void Reseed() override { x_ = 0.0; }
    double Next() override
    {
        x_ += 0.6180339887498949;
        x_ -= static_cast<int>(x_);
        return x_;
    }

private:
    double x_ = 0.0;
};

} // namespace

std::string CheckCardReaderInvariants(std::string_view bytes)
{
    const services::DecodedText decoded = services::DecodeText(bytes);
    const std::u16string_view text = decoded.text;

    deck::TrainingState trainer;
    deck::ReadCardText(text, trainer);
    if (trainer.max_rec != -1 &&
        (trainer.max_rec % 2 != 1 || trainer.max_rec > deck::SideTable::kSize - 1)) {
        return "max_rec is " + std::to_string(trainer.max_rec);
    }
    if (trainer.next_rec != trainer.max_rec + 2) {
        return "next_rec does not follow max_rec";
    }
    // The sides are pieces of the text, in file order and apart: each is found after the one
    // before, which also keeps the check linear in the text.
    std::size_t stored = 0;
    std::size_t searchFrom = 0;
    for (int slot = 1; slot <= trainer.max_rec + 1; ++slot) {
        const std::u16string& side = trainer.side_rec[slot];
        stored += side.size();
        searchFrom = text.find(side, searchFrom);
        if (searchFrom == std::u16string_view::npos) {
            return "side " + std::to_string(slot) + " is not a piece of the text after the last";
        }
        searchFrom += side.size();
    }
    if (stored > text.size()) {
        return "the sides hold more text than the file";
    }

    // The window reads the file's bytes without decoding them whole; it must store the same.
    deck::TrainingState fromBytes;
    SilentDisplay loadDisplay;
    deck::LoadCardBytes(fromBytes, loadDisplay, std::string(bytes));
    if (fromBytes.max_rec != trainer.max_rec) {
        return "reading the bytes and reading the text disagree on max_rec";
    }
    for (int slot = 1; slot <= trainer.max_rec + 1; ++slot) {
        if (fromBytes.side_rec[slot] != trainer.side_rec[slot]) {
            return "reading the bytes and reading the text disagree on side " +
                   std::to_string(slot);
        }
    }

    // A whole training run, revealing every other card, ends in the summary.
    SilentDisplay display;
    SteppingRandom random;
    deck::OpenDeck(trainer, display, random);
    const int cards = trainer.max_rec < 1 ? 0 : (trainer.max_rec + 1) / 2;
    for (int step = 0; trainer.deck_open && step <= cards; ++step) {
        if (step % 2 == 0) {
            deck::ShowAnswer(trainer, display);
        }
        deck::NextCard(trainer, display);
    }
    if (trainer.deck_open) {
        return "the run did not reach its summary";
    }
    if (cards > 0 && (trainer.max_rec != cards || trainer.fail_count > cards)) {
        return "the summary counted wrong";
    }
    return {};
}

} // namespace fuzzing
