// SPDX-License-Identifier: MIT
#pragma once

#include "CardRules.h"

namespace reading {

class RecordSource;

// Another program's records into cards: its fields are viewed as a text's are and go through the
// shared rules; its places are RecordPlaces, which the source names.
class RecordCardMaker final : public CardRules {
public:
    RecordCardMaker(RecordSource& source, const MakeOptions& options);

    MadeCards Run();

private:
    std::size_t unitAt(const Field& field, std::size_t index) const override;
    std::size_t cleanedAt(const Field& field, std::size_t index,
                          std::vector<std::size_t>& origins) const override;
    void placeFailed(FailedRecord& failed, const Record& record, std::size_t errorAt,
                     bool sidesMissing) const override;
    void addRepeat(std::uint64_t origin, std::string message) override;
    std::string earlier(std::uint64_t origin) const override;

    MadeCards finish();

    RecordSource& source_;
};

} // namespace reading
