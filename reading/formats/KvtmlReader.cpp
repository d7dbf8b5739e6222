// SPDX-License-Identifier: MIT
#include "KvtmlReader.h"

#include "PeerFileError.h"
#include "XmlStream.h"
#include "services/TextDecoding.h"

#include <algorithm>

namespace reading {
namespace {

// The root element's name and version, then the reading stops.
class RootHandler : public XmlHandler {
public:
    // Must be set before any Feed, since Start stops the stream through it after the first
    // element.
    XmlStream* stream = nullptr;
    std::string name;
    std::optional<std::string> version;

    void Start(std::string_view, std::string_view element, const char** attributes) override
    {
        name = element;
        if (const char* value = XmlAttribute(attributes, "version")) {
            version = value;
        }
        stream->Stop();
    }
    void End(std::string_view, std::string_view) override {}
    void Text(std::string_view) override {}
};

// Only the root element is handled, because the handler stops the stream at the first Start.
RootHandler root(std::string_view bytes)
{
    RootHandler handler;
    XmlStream xml(handler, "kvtml");
    handler.stream = &xml;
    xml.Feed(bytes, true);
    return handler;
}

// Keeps the path of element names from the root, so each case below matches one exact nesting.
class VocabularyHandler : public XmlHandler {
public:
    struct Entry {
        std::vector<std::string> translations; // by identifier position, up to those kept
    };
    // Only the translations a card may take, and one more to see that there are more: a
    // vocabulary of ten thousand languages would otherwise keep ten thousand for every entry.
    explicit VocabularyHandler(std::size_t kept) : kept_(kept) {}

    std::string title;
    std::map<std::string, std::size_t> identifiers; // id to position
    std::vector<Entry> entries;

    // An identifier's position is the count before it; `emplace` keeps the first of a duplicate
    // id, and the map does not grow. An entry gets slots for the identifiers met so far, at most
    // `kept_`. A translation whose id is unknown, or whose position lies past the kept slots, gets
    // no target, so its text is dropped.
    void Start(std::string_view, std::string_view name, const char** attributes) override
    {
        path_.emplace_back(name);
        const char* id = XmlAttribute(attributes, "id");
        if (at({"kvtml", "identifiers", "identifier"}) && id != nullptr) {
            identifiers.emplace(id, identifiers.size());
        } else if (at({"kvtml", "entries", "entry"})) {
            entries.push_back({std::vector<std::string>(std::min(identifiers.size(), kept_))});
        } else if (at({"kvtml", "entries", "entry", "translation"})) {
            const auto found = id != nullptr ? identifiers.find(id) : identifiers.end();
            translation_ =
                found != identifiers.end() && found->second < entries.back().translations.size()
                    ? &entries.back().translations[found->second]
                    : nullptr;
        }
    }
    // The path is popped after the check, so the check still sees the translation element itself.
    void End(std::string_view, std::string_view) override
    {
        if (at({"kvtml", "entries", "entry", "translation"})) {
            translation_ = nullptr;
        }
        path_.pop_back();
    }
    // Text may come in several pieces, hence append. Translation text counts only in a `text`
    // element directly under a translation.
    void Text(std::string_view text) override
    {
        if (at({"kvtml", "information", "title"})) {
            title.append(text);
        } else if (translation_ != nullptr &&
                   at({"kvtml", "entries", "entry", "translation", "text"})) {
            translation_->append(text);
        }
    }

private:
    // The whole path must match, not a prefix of it.
    bool at(std::initializer_list<std::string_view> path) const
    {
        return std::equal(path_.begin(), path_.end(), path.begin(), path.end());
    }

    std::size_t kept_;
    std::vector<std::string> path_;
    std::string* translation_ = nullptr;
};

// Both ends lose spaces, tabs, CR and LF; blank text gives "". Example: "  Hi \n" gives "Hi".
std::string trimmed(const std::string& text)
{
    const std::size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) {
        return {};
    }
    return text.substr(begin, text.find_last_not_of(" \t\r\n") - begin + 1);
}

} // namespace

// A UTF-8 mark and leading whitespace are passed over, and a '<' must follow. A UTF-16 mark skips
// that check, as its bytes are not ASCII.
bool KvtmlReader::IsKvtml(std::string_view bytes)
{
    std::size_t start = bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        start = 2; // UTF-16: expat reads it from the mark
    } else {
        // `min` turns npos (all whitespace) into the size, which the next test refuses.
        start = std::min(bytes.find_first_not_of(" \t\r\n", start), bytes.size());
        if (start >= bytes.size() || bytes[start] != '<') {
            return false;
        }
    }
    try {
        return root(bytes).name == "kvtml";
    } catch (const PeerFileError&) {
        // Not XML, a word list that starts with a tag; or a vocabulary its reader will refuse.
        return bytes.find("<kvtml") != std::string_view::npos;
    }
}

// A missing version is refused like version 1. `needed` is the larger of the 1-based columns, and
// one more translation is kept. Example: columns 1 and 3 give `needed` 3, keeping 4 translations
// per entry.
KvtmlReader::KvtmlReader(std::string_view bytes, int firstColumn, int secondColumn,
                         OutputBudget budget)
{
    const RootHandler top = root(bytes);
    if (!top.version || !top.version->starts_with("2")) {
        throw PeerFileError("это словарь kvtml версии 1, его формат устарел: откройте его в "
                            "KWordQuiz или Parley и сохраните заново (они пишут версию 2)");
    }
    const auto needed = static_cast<std::size_t>(std::max(firstColumn, secondColumn));
    VocabularyHandler handler(needed + 1);
    XmlStream xml(handler, "kvtml");
    xml.Feed(bytes, true);

    if (handler.identifiers.size() < needed) {
        throw PeerFileError("языков в словаре: " + std::to_string(handler.identifiers.size()) +
                                ", а нужен язык " + std::to_string(needed),
                            {findings::RemedyKind::ColumnsPickLanguages});
    }
    std::size_t skipped = 0;
    for (std::size_t i = 0; i < handler.entries.size(); ++i) {
        const std::vector<std::string>& translations = handler.entries[i].translations;
        const std::size_t key = i + 1;
        // An entry has fewer slots than `needed` when it came before enough identifiers. Columns
        // are 1-based, hence the -1. A side holding only whitespace is not empty here.
        if (translations.size() < needed ||
            translations[static_cast<std::size_t>(firstColumn) - 1].empty() ||
            translations[static_cast<std::size_t>(secondColumn) - 1].empty()) {
            // A single warning sits at the first skipped entry; its message is set after the loop,
            // once the count is known.
            if (skipped++ == 0) {
                warnings_.push_back({PlaceOffset(key), findings::Severity::Warning, {}});
            }
            continue;
        }
        // The budget is charged for each kept translation, not only the two sides, plus a
        // per-record amount, before the record is stored.
        std::uint64_t made = OutputBudget::kPerRecord;
        for (const std::string& translation : translations) {
            made += OutputBudget::Bytes(translation);
        }
        budget.Charge(made, 1, "переводы словаря (запись " + std::to_string(key) + ")");
        PeerRecord& record = records_.emplace_back();
        record.offset = PlaceOffset(key);
        // Every kept translation becomes a field, so a field's index is its language's position.
        for (std::size_t field = 0; field < translations.size(); ++field) {
            record.fields.push_back(
                {services::FromUtf8(translations[field]), PlaceOffset(key, field)});
        }
    }
    // Example: 4 skipped entries give the plural message ending "и ещё 3".
    if (skipped == 1) {
        warnings_.front().message = "запись без перевода на один из двух языков пропущена";
    } else if (skipped > 1) {
        warnings_.front().message = "записи без перевода на один из двух языков пропущены, "
                                    "здесь и ещё " +
                                    std::to_string(skipped - 1);
    }
    // A title that is blank after trimming leaves the name unset.
    if (const std::string title = trimmed(handler.title); !title.empty()) {
        title_ = services::FromUtf8(title);
    }
}

// Warnings go out with the first call only. Records are moved out, so each is returned once.
bool KvtmlReader::Next(PeerRecord& record, std::vector<findings::Diagnostic>& problems)
{
    if (!warnings_.empty()) {
        problems.insert(problems.end(), warnings_.begin(), warnings_.end());
        warnings_.clear();
    }
    if (next_ >= records_.size()) {
        return false;
    }
    record = std::move(records_[next_++]);
    return true;
}

// Field indexes are zero-based and are shown from 1 as the language.
std::string KvtmlReader::Place(std::size_t offset) const
{
    const std::size_t entry = PlaceKey(offset);
    if (entry == 0) {
        return {};
    }
    const std::size_t field = PlaceField(offset);
    return "запись " + std::to_string(entry) +
           (field == std::string::npos ? "" : ", язык " + std::to_string(field + 1));
}

} // namespace reading
