// SPDX-License-Identifier: MIT
#include "AnkiReader.h"

#include "Cloze.h"
#include "PeerFileError.h"
#include "findings/TerminalText.h"
#include "services/TextDecoding.h"

#include <algorithm>

namespace reading {
namespace {

// The collection schemas Anki has written, the legacy 11 to the current 18.
constexpr std::int64_t kOldestSchema = 11;
// The constructor reads col.ver and refuses any value outside 11..18, so a collection with no row
// in col (read as version 0) is refused the same way as an unknown version.
constexpr std::int64_t kNewestSchema = 18;

// Newer collections separate a deck's levels with U+001F; people and older ones write "::".
std::string deckName(std::string_view stored)
{
    // The work is byte by byte because 0x1F never occurs inside a multi-byte UTF-8 sequence.
    // "Lang\x1fVerbs" becomes "Lang::Verbs", and names already written with "::" pass unchanged,
    // so both storage forms compare alike in deckFilter.
    std::string name;
    for (const char c : stored) {
        if (c == '\x1f') {
            name += "::";
        } else {
            name += c;
        }
    }
    return name;
}

// The deck a card belongs to: its home deck while it sits in a filtered one.
constexpr const char* kCardDeck = "(CASE WHEN odid <> 0 THEN odid ELSE did END)";

} // namespace

AnkiReader::AnkiReader(PrivateFile collection, const std::optional<std::string>& deck,
                       int clozeField, std::size_t media, OutputBudget budget)
    : budget_(budget), db_(std::in_place, std::move(collection)),
      clozeField_(static_cast<std::size_t>(clozeField) - 1)
{
    // These three tables are read by every collection. notetypes and decks are optional, because
    // older collections keep them as JSON in col, and readNoteTypes chooses between the two forms.
    for (const char* table : {"col", "notes", "cards"}) {
        if (!db_->HasTable(table)) {
            throw PeerFileError(std::string("это не коллекция Anki: в базе данных нет таблицы ") +
                                table);
        }
    }
    // Every table a later query may read is checked before the first such query runs.
    for (const char* table : {"col", "notes", "cards", "notetypes", "decks"}) {
        db_->RequireStoredColumns(table);
    }
    AnkiDatabase::Statement version = db_->Prepare("SELECT ver FROM col");
    // A col table with no row gives version 0, which the range check below refuses.
    const std::int64_t schema = version.Step() ? version.Int(0) : 0;
    if (schema < kOldestSchema || schema > kNewestSchema) {
        throw PeerFileError("коллекция Anki неизвестной версии " + std::to_string(schema) +
                            " (читаются версии " + std::to_string(kOldestSchema) + "–" +
                            std::to_string(kNewestSchema) +
                            "): экспортируйте колоду из Anki заново");
    }
    // This must run first: deckFilter and readListName look names up in decks_, and addNote
    // consults clozeTypes_.
    readNoteTypes();
    const std::string filter = deckFilter(deck);
    readListName(filter);
    std::string query = "SELECT id, mid, flds FROM notes";
    // filter is a JSON array of deck ids bound as ?1 and expanded by json_each. A note is kept
    // when any of its cards has one of those ids as its home deck.
    if (!filter.empty()) {
        query += " WHERE EXISTS (SELECT 1 FROM cards WHERE cards.nid = notes.id AND " +
                 std::string(kCardDeck) + " IN (SELECT value FROM json_each(?1)))";
    }
    // The statement stays open in notes_ and is stepped one note at a time by Next, so notes are
    // read only as records are asked for.
    notes_.emplace(db_->Prepare((query + " ORDER BY id").c_str()));
    if (!filter.empty()) {
        notes_->Bind(1, filter);
    }
    // The media count only produces a warning; warnings_ is handed out on the first call to Next.
    if (media > 0) {
        warnings_.push_back({0, findings::Severity::Warning,
                             "медиафайлы пакета не переносятся (их " + std::to_string(media) +
                                 "): на карточках будет только текст"});
    }
}

void AnkiReader::readNoteTypes()
{
    // Newer collections have a notetypes table. Older ones keep a JSON object in col.models, keyed
    // by the note type's id as text, hence the CAST in the other branch.
    if (db_->HasTable("notetypes")) {
        // A note type's config is Anki's protocol buffer, whose first field is its kind, written
        // only when it is not the default: 08 01 is "kind: cloze".
        AnkiDatabase::Statement types =
            db_->Prepare("SELECT id FROM notetypes WHERE substr(config, 1, 2) = x'0801'");
        while (types.Step()) {
            clozeTypes_.insert(types.Int(0));
        }
    } else {
        // In the legacy JSON, "type": 1 marks a cloze note type.
        AnkiDatabase::Statement types =
            db_->Prepare("SELECT CAST(key AS INTEGER) FROM json_each((SELECT models FROM col)) "
                         "WHERE json_extract(value, '$.type') = 1");
        while (types.Step()) {
            clozeTypes_.insert(types.Int(0));
        }
    }
    // Decks are read the same two ways. Every name passes through deckName, so levels are always
    // joined by "::".
    AnkiDatabase::Statement decks =
        db_->HasTable("decks")
            ? db_->Prepare("SELECT id, name FROM decks")
            : db_->Prepare("SELECT CAST(key AS INTEGER), json_extract(value, '$.name') "
                           "FROM json_each((SELECT decks FROM col))");
    while (decks.Step()) {
        decks_.emplace_back(decks.Int(0), deckName(decks.Text(1)));
    }
}

// An empty string means no deck was asked for, and the callers then add no WHERE clause. Matching
// takes the deck itself and every deck below it: "Lang" matches "Lang" and "Lang::Verbs" but not
// "Language".
std::string AnkiReader::deckFilter(const std::optional<std::string>& deck)
{
    if (!deck) {
        return {};
    }
    std::string ids;
    for (const auto& [id, name] : decks_) {
        if (name == *deck || name.starts_with(*deck + "::")) {
            ids += (ids.empty() ? "" : ",") + std::to_string(id);
        }
    }
    // When nothing matches, the error lists every deck name, sorted and quoted, so the user can
    // pick one.
    if (ids.empty()) {
        std::vector<std::string> names;
        for (const auto& entry : decks_) {
            names.push_back(entry.second);
        }
        std::sort(names.begin(), names.end());
        std::string list;
        for (const std::string& name : names) {
            list +=
                (list.empty() ? "" : ", ") + findings::QuoteForMessage(services::FromUtf8(name));
        }
        throw PeerFileError("в пакете нет колоды " +
                            findings::QuoteForMessage(services::FromUtf8(*deck)) +
                            "; колоды: " + list);
    }
    // For example, ids 5 and 9 give "[5,9]", the JSON array that json_each expands.
    return "[" + ids + "]";
}

void AnkiReader::readListName(const std::string& filter)
{
    std::string query = "SELECT DISTINCT " + std::string(kCardDeck) + " FROM cards";
    if (!filter.empty()) {
        query += " WHERE " + std::string(kCardDeck) + " IN (SELECT value FROM json_each(?1))";
    }
    // Two rows are enough to tell one deck from several, so LIMIT 2 keeps the scan short.
    AnkiDatabase::Statement decks = db_->Prepare((query + " LIMIT 2").c_str());
    if (!filter.empty()) {
        decks.Bind(1, filter);
    }
    std::vector<std::int64_t> ids;
    while (decks.Step()) {
        ids.push_back(decks.Int(0));
    }
    // With no cards, or with cards in two or more home decks, listName_ stays unset.
    if (ids.size() != 1) {
        return;
    }
    // A deck id missing from decks_, or one whose name is empty, also leaves no list name.
    for (const auto& [id, name] : decks_) {
        if (id == ids.front() && !name.empty()) {
            listName_ = services::FromUtf8(name);
        }
    }
}

void AnkiReader::addNote(std::int64_t id, std::int64_t type, std::string_view stored)
{
    // Split before decoding: U+001F is one byte that no UTF-8 sequence holds, and each field is
    // decoded straight into its record.
    std::vector<std::string_view> fields;
    // Each 0x1F ends a field, and whatever follows the last one is the final field. "a\x1fb" gives
    // two fields, and an empty string gives one empty field. When end is npos, substr stops at the
    // end.
    for (std::size_t start = 0;;) {
        const std::size_t end = stored.find('\x1f', start);
        fields.push_back(stored.substr(start, end - start));
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    // The cloze path is taken only when the note's type is cloze and the note has the configured
    // field. Otherwise the whole note becomes one plain record.
    if (clozeTypes_.contains(type) && clozeField_ < fields.size()) {
        const std::u16string text = services::FromUtf8(fields[clozeField_]);
        // Each card shows the whole text, and its answer is at most that again: charged before
        // the copies are made.
        const std::size_t copies = ClozeCardCount(text);
        // A note making a single card is not charged here; Next charges each note's stored bytes
        // before addNote runs.
        if (copies > 1) {
            budget_.Charge(2 * OutputBudget::Bytes(text) + OutputBudget::kPerRecord, copies - 1,
                           "пропуски заметки " + std::to_string(id) + " (" +
                               std::to_string(copies) + " карточек с её текстом)");
        }
        const std::vector<ClozeCard> cards = ClozeCards(text);
        // A cloze note with no deletions makes no record but still takes a key, so
        // firstWithoutDeletions_ can point at the first such note. Next reports the count once, at
        // the end.
        if (cards.empty()) {
            noteIds_.push_back(id);
            if (withoutDeletions_++ == 0) {
                firstWithoutDeletions_ = PlaceOffset(noteIds_.size());
            }
        }
        // Each card takes its own key, its 1-based index in noteIds_. Keys only grow, so
        // clozeNumbers_ stays sorted by key, which the lower_bound in Place relies on.
        for (const ClozeCard& card : cards) {
            noteIds_.push_back(id);
            const std::size_t key = noteIds_.size();
            clozeNumbers_.emplace_back(key, card.number);
            PeerRecord record;
            record.offset = PlaceOffset(key);
            // Field 0 is the question and field 1 the answer, and the record is queued as sided.
            record.fields.push_back({card.question, PlaceOffset(key, 0)});
            record.fields.push_back({card.answer, PlaceOffset(key, 1)});
            queue_.push_back({std::move(record), true});
        }
        return;
    }
    // A plain note's field i is placed at PlaceOffset(key, i).
    noteIds_.push_back(id);
    const std::size_t key = noteIds_.size();
    PeerRecord record;
    record.offset = PlaceOffset(key);
    record.fields.reserve(fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        record.fields.push_back({services::FromUtf8(fields[i]), PlaceOffset(key, i)});
    }
    queue_.push_back({std::move(record), false});
}

void AnkiReader::finishNotes()
{
    // The statement is released first because it holds the database's handle. After this only the
    // queue and the place tables remain.
    notes_.reset();
    db_.reset();
}

bool AnkiReader::Next(PeerRecord& record, std::vector<findings::Diagnostic>& problems)
{
    // Warnings gathered by the constructor go out with the first call.
    if (!warnings_.empty()) {
        problems.insert(problems.end(), warnings_.begin(), warnings_.end());
        warnings_.clear();
    }
    // A cloze note with no deletions queues nothing, so notes are read until one yields a record
    // or the notes run out.
    while (queue_.empty()) {
        // done_ keeps later calls from touching notes_, which finishNotes has reset.
        if (done_ || !notes_->Step()) {
            if (!done_ && withoutDeletions_ > 0) {
                problems.push_back({firstWithoutDeletions_, findings::Severity::Warning,
                                    "заметки с пропусками, в которых нет ни одного пропуска "
                                    "{{c1::…}}, пропущены: " +
                                        std::to_string(withoutDeletions_)});
            }
            if (!done_) {
                finishNotes();
            }
            done_ = true;
            return false;
        }
        // A note's size is charged before its text is copied out of SQLite.
        budget_.Charge(notes_->Bytes(2) + OutputBudget::kPerRecord, 1, "заметки коллекции");
        addNote(notes_->Int(0), notes_->Int(1), notes_->Text(2));
    }
    record = std::move(queue_.front().record);
    // sided_ describes the record just returned, and that is what Sided() answers.
    sided_ = queue_.front().sided;
    queue_.pop_front();
    return true;
}

std::string AnkiReader::Place(std::size_t offset) const
{
    const std::size_t key = PlaceKey(offset);
    // Key 0 or a key past the last note is no place of this reader.
    if (key == 0 || key > noteIds_.size()) {
        return {};
    }
    std::string place = "заметка " + std::to_string(noteIds_[key - 1]);
    // Cloze numbers are at least 1, so (key, 0) sorts before every entry with that key. For key 4
    // among (3,1),(4,2), the search finds (4,2) and gives ", пропуск c2".
    const auto cloze = std::lower_bound(clozeNumbers_.begin(), clozeNumbers_.end(),
                                        std::pair<std::size_t, int>(key, 0));
    if (cloze != clozeNumbers_.end() && cloze->first == key) {
        return place + ", пропуск c" + std::to_string(cloze->second);
    }
    const std::size_t field = PlaceField(offset);
    // A field of npos means the offset names the whole record; otherwise fields are shown counted
    // from 1.
    return field == std::string::npos ? place : place + ", поле " + std::to_string(field + 1);
}

} // namespace reading
