// SPDX-License-Identifier: MIT
#include "PeerFuzzInputs.h"

#include "tests/support/PeerFiles.h"

namespace fuzzing {

std::string SheetFile(std::string_view input)
{
    // An empty input has no byte to pick a format, so it gives an empty file.
    if (input.empty()) {
        return {};
    }
    const std::string xml(input.substr(1));
    // Only the low bit of the first byte decides: 0x00 and 0x02 give .ods, 0x01 and 0x03 give
    // .xlsx, and that byte never reaches the XML.
    if ((static_cast<unsigned char>(input[0]) & 1) == 0) {
        return testing_support::OdsWithContent(xml, false);
    }
    // Cells name these styles by s="1" to s="6": a percentage, a time, sections with thousands,
    // a scale and an exponent, a fraction (refused), built-in dates.
    return testing_support::XlsxWithStyles(
        xml, "<si><t>a&amp;b</t></si><si><t>б\nв</t></si>",
        "<numFmts><numFmt numFmtId=\"164\" formatCode=\"0.00%\"/>"
        "<numFmt numFmtId=\"165\" formatCode=\"[h]:mm:ss.00 AM/PM\"/>"
        "<numFmt numFmtId=\"166\" formatCode=\"#,##0.0,\\ "
        "[$₽-419];\\-0.0E+00;&quot;ноль&quot;\"/>"
        "<numFmt numFmtId=\"167\" formatCode=\"# ?/?\"/></numFmts><cellXfs><xf numFmtId=\"0\"/>"
        "<xf numFmtId=\"164\"/><xf numFmtId=\"165\"/><xf numFmtId=\"166\"/><xf numFmtId=\"167\"/>"
        "<xf numFmtId=\"14\"/><xf numFmtId=\"15\"/></cellXfs>",
        "", false);
}

std::string DocumentFile(std::string_view input)
{
    // As for sheets, an empty input has no byte to pick a format and gives an empty file.
    if (input.empty()) {
        return {};
    }
    const std::string rest(input.substr(1));
    // The same low-bit rule as SheetFile, so one first byte picks the same side of both choices.
    if ((static_cast<unsigned char>(input[0]) & 1) == 0) {
        return testing_support::DocxWithBody(rest, false);
    }
    return testing_support::OdtWithText(rest, false);
}

bool IsCompoundFile(std::string_view input)
{
    // Only a fixed eight-byte prefix is compared, so any input shorter than eight bytes is never
    // taken as a compound file.
    return input.starts_with("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
}

} // namespace fuzzing
