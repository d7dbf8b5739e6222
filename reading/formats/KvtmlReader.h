// SPDX-License-Identifier: MIT
#pragma once

#include "OutputBudget.h"
#include "RecordSource.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace reading {

// A KDE vocabulary (.kvtml version 2, as KWordQuiz and Parley write it): each entry a record whose
// fields are its translations in the order of the identifiers (the languages). Entries without a
// side the card takes are left out, with one warning; the title is the list's name.
class KvtmlReader : public RecordSource {
public:
    KvtmlReader(std::string_view bytes, int firstColumn, int secondColumn, OutputBudget budget);

    // Whether the bytes are XML whose root is <kvtml>.
    static bool IsKvtml(std::string_view bytes);

    bool Next(PeerRecord& record, std::vector<findings::Diagnostic>& problems) override;
    std::string Place(std::size_t offset) const override;
    std::optional<std::u16string> ListName() const override { return title_; }
    ListForm Form() const override { return ListForm::Vocabulary; }

private:
    std::vector<PeerRecord> records_;
    std::size_t next_ = 0;
    std::vector<findings::Diagnostic> warnings_;
    std::optional<std::u16string> title_;
};

} // namespace reading
