// SPDX-License-Identifier: MIT
#include "reading/Import.h"

#include "findings/InputFile.h"
#include "reading/NotText.h"
#include "reading/formats/PeerFileError.h"
#include "reading/formats/PeerInput.h"

#include <memory>
#include <utility>

namespace reading {

ImportedList ReadWordList(std::string bytes, const ReadingOptions& options, ReadControl* control)
{
    const ReadControlScope scope(control);
    const std::pair<int, int> columns = options.make.columns.value_or(std::pair{1, 2});
    const std::unique_ptr<RecordSource> peer =
        OpenPeerFile(bytes, {options.sheet, options.deck, columns.first, columns.second});
    ImportedList list;
    if (peer) {
        list.made = MakeCards(*peer, options.make);
        list.listName = peer->ListName();
        list.sheet = peer->Sheet();
        list.form = peer->Form();
    } else {
        // A UTF-16 text's NULs are halves of its letters.
        const bool utf16 = options.make.encoding == InputEncoding::Utf16Le ||
                           options.make.encoding == InputEncoding::Utf16Be ||
                           bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
        if (std::optional<std::string> what = NotTextReason(bytes, utf16)) {
            throw PeerFileError(*std::move(what));
        }
        const NulBytes nuls = utf16 ? NulBytes{} : CountNulBytes(bytes);
        list.packageChoicesUnused = options.sheet || options.deck;
        list.made = MakeCards(std::move(bytes), options.make);
        if (nuls.count > 0) {
            findings::Finding warning;
            warning.severity = findings::Severity::Warning;
            warning.place = std::string(); // the whole file
            warning.message = "в тексте нулевых байтов (NUL): " + std::to_string(nuls.count) +
                              ", первый в строке " + std::to_string(nuls.firstLine) +
                              ": в тексте их не бывает, и окно их не покажет; проверьте, тот ли "
                              "это файл";
            list.made.findings.insert(list.made.findings.begin(), std::move(warning));
        }
    }
    return list;
}

ImportedList ImportWordList(const std::string& path, const ReadingOptions& options,
                            ReadControl* control)
{
    return ReadWordList(findings::ReadInput(path, {options.maxSize, false}), options, control);
}

} // namespace reading
