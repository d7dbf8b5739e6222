// SPDX-License-Identifier: MIT
#pragma once

#include "AnkiDatabase.h"
#include "OutputBudget.h"
#include "RecordSource.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace reading {

// The notes of an Anki collection in the order Anki made them: each note's fields a record of
// HTML; a cloze note gives one card for each of its deletion numbers. Note types come from the
// notetypes table, or in older collections from the models of the col table.
class AnkiReader : public RecordSource {
public:
    // deck keeps only the notes with a card in that deck or below it; the cloze text is in field
    // clozeField (from 1); media names how many media files the package holds. What the notes
    // make is charged to budget.
    AnkiReader(PrivateFile collection, const std::optional<std::string>& deck, int clozeField,
               std::size_t media, OutputBudget budget);

    bool Next(PeerRecord& record, std::vector<findings::Diagnostic>& problems) override;
    bool Sided() const override { return sided_; }
    bool Html() const override { return true; }
    std::string Place(std::size_t offset) const override;
    std::optional<std::u16string> ListName() const override { return listName_; }
    ListForm Form() const override { return ListForm::Package; }

private:
    struct Card {
        PeerRecord record;
        bool sided;
    };
    void readNoteTypes();
    std::string deckFilter(const std::optional<std::string>& deck);
    void readListName(const std::string& filter);
    void addNote(std::int64_t id, std::int64_t type, std::string_view fields);

    void finishNotes();

    OutputBudget budget_;
    std::optional<AnkiDatabase> db_; // let go once the notes are read
    std::optional<AnkiDatabase::Statement> notes_;
    std::size_t clozeField_;
    std::set<std::int64_t> clozeTypes_;
    std::vector<std::pair<std::int64_t, std::string>> decks_; // id, name with :: between levels
    std::optional<std::u16string> listName_;
    std::deque<Card> queue_;
    bool sided_ = false;
    bool done_ = false;
    std::vector<findings::Diagnostic> warnings_;
    std::size_t withoutDeletions_ = 0;
    std::size_t firstWithoutDeletions_ = 0;
    // The place of each record: its note's id, and for a cloze card its number (key and number,
    // in key order), so that a long list of plain notes costs one id a note.
    std::vector<std::int64_t> noteIds_;
    std::vector<std::pair<std::size_t, int>> clozeNumbers_;
};

} // namespace reading
