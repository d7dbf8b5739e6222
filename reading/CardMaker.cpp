// SPDX-License-Identifier: MIT
#include "CardMaker.h"

#include "RecordCardMaker.h"
#include "TextCardMaker.h"

#include <string>
#include <utility>

namespace reading {

MadeCards MakeCards(std::string bytes, const MakeOptions& options)
{
    InputText input = DecodeInput(bytes, options.encoding);
    if (input.problem) {
        MadeCards result;
        result.failed = true;
        result.findings.push_back(*input.problem);
        result.read.encoding = input.encoding;
        return result;
    }
    const std::size_t inputBytes = bytes.size();
    // The decoded text is all that is needed from here. Swapped out rather than assigned an
    // empty string, which would keep the buffer: a copy of the input through the peak.
    std::string().swap(bytes);
    MadeCards made = TextCardMaker(std::move(input.text), inputBytes, options).Run();
    made.read.encoding = input.encoding;
    if (input.warning) {
        made.findings.insert(made.findings.begin(), std::move(*input.warning));
    }
    return made;
}

MadeCards MakeCards(RecordSource& source, const MakeOptions& options)
{
    return RecordCardMaker(source, options).Run();
}

} // namespace reading
