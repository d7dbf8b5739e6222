// SPDX-License-Identifier: MIT
#include "VuvcheckInvariants.h"

#include "cardcheck/CardCheck.h"
#include "cardcheck/Tsv.h"
#include "deck/CardFileReader.h"
#include "services/TextDecoding.h"
#include "tests/support/ExcelTabReader.h"
#include "tests/support/SilentDisplay.h"

namespace fuzzing {
namespace {

// What the command prints must be safe to print: UTF-8 with every control character, C0 or
// C1, escaped, at a place in the file.
std::string unsafeFinding(const cardcheck::Finding& finding)
{
    const std::string& message = finding.message;
    if (finding.line < 1 || finding.column < 1) {
        return "a finding has no line and column";
    }
    const auto byte = [&message](std::size_t i) {
        return static_cast<unsigned char>(message[i]);
    };
    for (std::size_t i = 0; i < message.size();) {
        const unsigned char c = byte(i);
        if (c < 0x20 || c == 0x7F || (c == 0xC2 && i + 1 < message.size() && byte(i + 1) <= 0x9F)) {
            return "a finding's message carries a control character";
        }
        // Lead bytes and their continuations; the product's strict decoder is not asked, so
        // that this check costs the fuzzer little.
        const std::size_t length = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
        if (length == 0 || c > 0xF4 || i + length > message.size()) {
            return "a finding's message is not UTF-8";
        }
        for (std::size_t k = 1; k < length; ++k) {
            if ((byte(i + k) & 0xC0) != 0x80) {
                return "a finding's message is not UTF-8";
            }
        }
        i += length;
    }
    return {};
}

} // namespace

std::string CheckVuvcheckInvariants(std::string_view bytes)
{
    deck::TrainingState trainer;
    testing_support::SilentDisplay display;
    deck::LoadCardBytes(trainer, display, std::string(bytes));

    // Findings go out one by one, as the command prints them.
    std::string unsafe;
    const cardcheck::CheckResult checked =
        cardcheck::CheckCardBytes(bytes, [&unsafe](const cardcheck::Finding& finding) {
            if (unsafe.empty()) {
                unsafe = unsafeFinding(finding);
            }
        });
    if (!unsafe.empty()) {
        return unsafe;
    }
    if (checked.trained.max_rec != trainer.max_rec) {
        return "the checker and the trainer disagree on max_rec";
    }
    for (int slot = 1; slot <= trainer.max_rec + 1; ++slot) {
        if (checked.trained.side_rec[slot] != trainer.side_rec[slot]) {
            return "the checker and the trainer disagree on side " + std::to_string(slot);
        }
    }

    const std::vector<testing_support::TsvRow> rows =
        testing_support::ReadExcelTab(cardcheck::CardsAsTsv(checked.trained));
    const int cards = trainer.max_rec < 1 ? 0 : (trainer.max_rec + 1) / 2;
    if (rows.size() != static_cast<std::size_t>(cards)) {
        return "the TSV reads back as " + std::to_string(rows.size()) + " rows for " +
               std::to_string(cards) + " cards";
    }
    for (int card = 0; card < cards; ++card) {
        const testing_support::TsvRow& row = rows[static_cast<std::size_t>(card)];
        if (row.size() != 2) {
            return "TSV row " + std::to_string(card + 1) + " has " + std::to_string(row.size()) +
                   " fields";
        }
        for (int side = 0; side < 2; ++side) {
            // UTF-8 has no form for an unpaired surrogate: the export writes U+FFFD for it,
            // and so does this conversion, so only the quoting is on trial here.
            const std::u16string& stored = trainer.side_rec[2 * card + 1 + side];
            if (row[static_cast<std::size_t>(side)] != services::ToUtf8(stored)) {
                return "TSV row " + std::to_string(card + 1) + " field " +
                       std::to_string(side + 1) + " does not read back as the stored side";
            }
        }
    }
    return {};
}

} // namespace fuzzing
