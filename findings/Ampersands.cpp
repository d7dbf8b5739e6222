// SPDX-License-Identifier: MIT
#include "Ampersands.h"

#include "Finding.h"

namespace findings {

// Only Reference uses quotedReference and gets a message that quotes it; every other kind given
// here gets the wording for a lone '&', and its quotedReference goes unused.
std::string AmpersandMessage(AmpersandKind kind, const std::string& quotedReference)
{
    if (kind == AmpersandKind::Reference) {
        return JoinedMessage({"ссылка ", quotedReference,
                              " не раскрывается: окно покажет её знаки как есть, а «&» подчеркнёт "
                              "следующий знак"});
    }
    return "одиночный «&» не будет показан, а подчеркнёт следующий знак; чтобы показать «&», "
           "напишите «&&»";
}

} // namespace findings
