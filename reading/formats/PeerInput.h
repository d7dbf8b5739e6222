// SPDX-License-Identifier: MIT
#pragma once

#include "RecordSource.h"

#include <memory>
#include <optional>
#include <string>

namespace reading {

struct PeerOptions {
    std::optional<std::string> sheet; // --sheet NAME|N
    std::optional<std::string> deck;  // --deck NAME
    int firstColumn = 1;
    int secondColumn = 2;
};

// The reader for another program's file, known by its content: a spreadsheet (.ods, .xlsx, .xls),
// a text document's table (.odt, .docx), an Anki package or collection (.apkg, .colpkg, .anki2),
// a KDE vocabulary (.kvtml). Null when the bytes are none of these: then they are a word list.
// Takes the bytes when it reads them, and throws PeerFileError for a file it knows but refuses (a
// password, a damaged package).
std::unique_ptr<RecordSource> OpenPeerFile(std::string& bytes, const PeerOptions& options);

} // namespace reading
