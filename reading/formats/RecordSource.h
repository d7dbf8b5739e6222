// SPDX-License-Identifier: MIT
#pragma once

#include "findings/Diagnostic.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace reading {

// A field as another program's file holds it: its own text (no quotes to undo), at a place.
struct PeerField {
    std::u16string text;
    std::size_t offset = 0;
};

struct PeerRecord {
    std::size_t offset = 0;
    std::vector<PeerField> fields;
};

// What kind of file a word list turned out to be, which says the options that apply to it.
enum class ListForm {
    Text,       // delimited text: separator, encoding and quotes
    Workbook,   // a spreadsheet: --sheet
    Package,    // an Anki package or collection: --deck
    Vocabulary, // a KDE vocabulary
    Document,   // a text document's table
};

// Records read from a file that is not delimited text: a sheet's rows, a vocabulary's entries, a
// package's notes. Offsets in its records and diagnostics are places that Place() names, made by
// PlaceOffset, so that they sort in reading order. May throw PeerFileError.
class RecordSource {
public:
    virtual ~RecordSource() = default;

    // The next record, or false at the end.
    virtual bool Next(PeerRecord& record, std::vector<findings::Diagnostic>& problems) = 0;

    // The record just given already holds the two sides (a cloze card), whatever --columns says.
    virtual bool Sided() const { return false; }

    // Fields are HTML, to be cleaned as #html:true text is.
    virtual bool Html() const { return false; }

    // Where an offset is, for a person ("лист «Лист1», ячейка B3"); empty for the whole file.
    virtual std::string Place(std::size_t offset) const = 0;

    // The list name the file gives, once every record has been read.
    virtual std::optional<std::u16string> ListName() const { return std::nullopt; }

    // The sheet whose rows were read, by its name (UTF-8), for a workbook; none for other files.
    virtual std::optional<std::string> Sheet() const { return std::nullopt; }

    // What kind of file it is, which says the options that apply to it.
    virtual ListForm Form() const = 0;
};

// A place as an offset: the record's key (a row, an entry, a note's ordinal, from 1) and the field
// (from 0), or the whole record when field is npos. Key 0 is the whole file.
constexpr std::size_t kPlaceFieldBits = 16;

constexpr std::size_t PlaceOffset(std::size_t key, std::size_t field = std::string::npos)
{
    const std::size_t code =
        field == std::string::npos ? 0 : std::min<std::size_t>(field + 1, 0xFFFF);
    return (key << kPlaceFieldBits) | code;
}

constexpr std::size_t PlaceKey(std::size_t offset)
{
    return offset >> kPlaceFieldBits;
}

// The field of a place, or npos for the whole record.
constexpr std::size_t PlaceField(std::size_t offset)
{
    const std::size_t code = offset & 0xFFFF;
    return code == 0 ? std::string::npos : code - 1;
}

} // namespace reading
