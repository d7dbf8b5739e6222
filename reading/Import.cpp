// SPDX-License-Identifier: MIT
#include "reading/Import.h"

#include "findings/InputFile.h"
#include "reading/formats/PeerInput.h"

#include <memory>
#include <utility>

namespace reading {

// The bytes are taken by value so that, when no peer reader claims them, they can be moved into
// MakeCards below without a copy.
ImportedList ReadWordList(std::string bytes, const ReadingOptions& options, ReadControl* control)
{
    // The scope lasts until the function returns, so it covers both the peer reader and MakeCards.
    const ReadControlScope scope(control);
    // Unless chosen, columns 1 and 2 are handed to a peer reader.
    const std::pair<int, int> columns = options.make.columns.value_or(std::pair{1, 2});
    const std::unique_ptr<RecordSource> peer =
        OpenPeerFile(bytes, {options.sheet, options.deck, columns.first, columns.second});
    ImportedList list;
    // A null reader means the bytes are none of the peer formats, so they are read as text.
    if (peer) {
        list.made = MakeCards(*peer, options.make);
        list.listName = peer->ListName();
        list.sheet = peer->Sheet();
        list.form = peer->Form();
    } else {
        // Records that a sheet or a deck was asked of a file that turned out to be a plain list.
        list.packageChoicesUnused = options.sheet || options.deck;
        list.made = MakeCards(std::move(bytes), options.make);
    }
    return list;
}

ImportedList ImportWordList(const std::string& path, const ReadingOptions& options,
                            ReadControl* control)
{
    return ReadWordList(findings::ReadInput(path, {options.maxSize, false}), options, control);
}

} // namespace reading
