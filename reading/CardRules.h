// SPDX-License-Identifier: MIT
#pragma once

#include "CardMaker.h"
#include "Headings.h"
#include "HtmlField.h"
#include "MakerPlaces.h"
#include "SideRules.h"
#include "TableReader.h"
#include "findings/Diagnostic.h"
#include "findings/FindingCap.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace reading {

// The rules a list's records pass on their way to cards, whether they come from a text or from
// another program's file: the sides' columns, the side rules, the findings of a kind kept to a
// few, the records that made no card, the repeats. Where a place is measured, the path says.
class CardRules {
public:
    CardRules(const CardRules&) = delete;
    CardRules& operator=(const CardRules&) = delete;

protected:
    explicit CardRules(const MakeOptions& options);
    virtual ~CardRules() = default;

    // Where unit index of a field's text stands, in the path's measure.
    virtual std::size_t unitAt(const Field& field, std::size_t index) const = 0;
    // Where unit index of a field's side text stands once cleaned as HTML; origins holds the
    // cleaner's map for the one side, worked out on the first call.
    virtual std::size_t cleanedAt(const Field& field, std::size_t index,
                                  std::vector<std::size_t>& origins) const = 0;
    // Where a record that made no card stands, and its text where it has not the sides' columns.
    virtual void placeFailed(FailedRecord& failed, const Record& record, std::size_t errorAt,
                             bool sidesMissing) const = 0;
    // A repeat's finding at the card's origin, and how the earlier one is named.
    virtual void addRepeat(std::uint64_t origin, std::string message) = 0;
    virtual std::string earlier(std::uint64_t origin) const = 0;

    // A row of headings taken away, with a warning where it may have been a card.
    bool skipLeading(LeadingRows& leading, const Record& record);
    // The first two columns that hold no id, note type, deck or tags, unless given.
    void chooseColumns();
    void addRecord(const Record& record);
    // The kinds' counts, the error of a list without records, and whether it failed.
    void closeCounts();
    // The same side text earlier in the list, as warnings.
    void duplicates();
    // Findings come in input order but for the few found out of it.
    void sortProblems();

    const MakeOptions& options_;
    bool html_ = false;
    std::vector<int> aside_;
    int first_ = 1;
    int second_ = 2;
    std::vector<findings::Diagnostic> problems_; // offsets in the path's measure
    std::vector<CardOrigin> origins_;
    MadeCards result_;

private:
    // The kinds a file can have on every line, each kept up to findings::kShownOfAKind.
    enum class Kind {
        ShortRecord,
        LoneSurrogate,
        LessThan,
        EmptySide,
        MixedScript,
        Ampersand,
        Count
    };
    static Kind kindOf(SideRule rule);

    void report(Kind kind, findings::Diagnostic finding);
    bool failed() const;
    bool isAside(int column) const;
    void keepFailed(const Record& record, const std::string& reason, std::size_t errorAt,
                    bool tooFewFields);
    std::u16string windowText(const Field& field) const;
    bool side(const Field& field, std::string& out);
    template <typename At> void storedAmpersands(std::u16string_view text, At at);

    bool extraFieldsWarned_ = false;
    bool looseQuoteWarned_ = false;
    bool pictureWarned_ = false;
    bool clozeWarned_ = false;
    std::string firstSide_; // the sides of the record being read, kept for their room
    std::string secondSide_;
    std::u16string sideText_; // a side's text where it has to change, kept for its room
    std::vector<SideFinding> sideFindings_; // the same for a side's findings
    std::string failReason_; // why the last side could not be written, for a failed record
    std::size_t failAt_ = 0; // and where its error stands
    CleanedField cleaned_;   // the same for the HTML cleaner's
    struct Unkept {
        std::size_t count = 0;
        std::size_t offset = 0; // the first of them
        findings::Severity severity = findings::Severity::Warning;
    };
    std::array<std::size_t, static_cast<std::size_t>(Kind::Count)> kept_{};
    std::array<Unkept, static_cast<std::size_t>(Kind::Count)> unkept_{};
};

} // namespace reading
