// SPDX-License-Identifier: MIT
#pragma once

#include "CardRules.h"
#include "HeaderLines.h"
#include "SeparatorGuess.h"

#include <string>

namespace reading {

// A text's records into cards: its header lines, its separator, its records split as a person
// wrote them, then the shared rules; its places are TextOffsets until the end, when they become
// lines and columns and the text goes.
class TextCardMaker final : public CardRules {
public:
    TextCardMaker(std::u16string text, std::size_t inputBytes, const MakeOptions& options);

    MadeCards Run();

private:
    std::size_t unitAt(const Field& field, std::size_t index) const override;
    std::size_t cleanedAt(const Field& field, std::size_t index,
                          std::vector<std::size_t>& origins) const override;
    void placeFailed(FailedRecord& failed, const Record& record, std::size_t errorAt,
                     bool sidesMissing) const override;
    void addRepeat(std::uint64_t origin, std::string message) override;
    std::string earlier(std::uint64_t origin) const override;

    Separator chooseSeparator(const HeaderSettings& header);
    TextOffset firstRecord(TextOffset start) const;
    // The findings, the cards' origins and the failed records from TextOffsets to lines and
    // columns; the text goes.
    void placesToPositions();
    MadeCards finish();

    std::u16string text_;
};

} // namespace reading
