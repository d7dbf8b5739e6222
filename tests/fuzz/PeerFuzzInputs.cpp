// SPDX-License-Identifier: MIT
#include "PeerFuzzInputs.h"

#include "tests/support/PeerFiles.h"

namespace fuzzing {

std::string SheetFile(std::string_view input)
{
    if (input.empty()) {
        return {};
    }
    const std::string xml(input.substr(1));
    if ((static_cast<unsigned char>(input[0]) & 1) == 0) {
        return testing_support::OdsWithContent(xml, false);
    }
    return testing_support::XlsxWithSheet(xml, "<si><t>a&amp;b</t></si><si><t>б\nв</t></si>",
                                          false);
}

} // namespace fuzzing
