// SPDX-License-Identifier: MIT
#include "InputText.h"

#include "ReadingOptions.h"
#include "deck/TextPosition.h"
#include "findings/Finding.h"
#include "services/CodePages.h"
#include "services/TextDecoding.h"

#include <algorithm>

namespace reading {
namespace {

// The UTF-8 byte-order mark. Only a forced UTF-8 read strips it here; otherwise ChooseEncoding
// reports it through markLength.
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// The line and column of byte `bad` of body, all of whose bytes before it are UTF-8.
findings::Finding badByte(std::string_view body, std::size_t bad, std::string_view why,
                          findings::RemedyKind remedy)
{
    // The bytes before bad are valid UTF-8 by the precondition, so decoding them gives the text
    // that the line cursor counts, in UTF-16 units, to reach bad.
    std::u16string before;
    services::DecodeUtf8(body.substr(0, bad), before);
    const deck::LineColumn at =
        deck::LineCursor<char16_t>(before, deck::TextUnits::Utf16).At(before.size());
    return {at.line,
            at.column,
            findings::Severity::Error,
            findings::BadByteMessage(static_cast<unsigned char>(body[bad]), why),
            std::nullopt,
            {remedy}};
}

// A line that is UTF-8 and holds more than ASCII: the file was written as UTF-8, then. But for
// a file in CP866, whose small letters р to я lead UTF-8 sequences that its others complete
// ("рак" is valid UTF-8), only a line that does not read as Russian in CP866.
bool hasUtf8Line(std::string_view bytes, services::CyrillicCodePage page)
{
    // Splits at each '\r' or '\n' on its own, so "\r\n" yields an empty line between them, which
    // holds no byte above ASCII and decides nothing.
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            end = bytes.size();
        }
        const std::string_view line = bytes.substr(start, end - start);
        // A pure-ASCII line reads the same in every candidate encoding, so it is no evidence for
        // UTF-8.
        const bool beyondAscii = std::any_of(
            line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
        // In CP866 a line can be valid UTF-8 by chance. Such a line counts only when it does not
        // also read as Russian in that page.
        if (beyondAscii && !services::FindInvalidUtf8(line) &&
            (page != services::CyrillicCodePage::Cp866 ||
             !services::ReadsAsRussian(line, services::CyrillicCodePage::Cp866))) {
            return true;
        }
        // Steps past the terminator. After the last line end equals the size, so start becomes
        // size + 1 and the loop ends.
        start = end + 1;
    }
    return false;
}

InputText strictUtf8(std::string_view body, std::string_view why,
                     findings::RemedyKind remedy = findings::RemedyKind::None)
{
    InputText input;
    input.encoding = InputEncoding::Utf8;
    // DecodeUtf8 yields the index of the first bad byte. On failure the partial text is cleared,
    // so a problem always comes with empty text.
    if (const auto bad = services::DecodeUtf8(body, input.text)) {
        input.text.clear();
        input.problem = badByte(body, *bad, why, remedy);
    }
    return input;
}

InputEncoding encodingOf(services::CyrillicCodePage page)
{
    // Windows-1251 breaks out to the return after the switch, so every path returns even for a
    // value outside the enum.
    switch (page) {
    case services::CyrillicCodePage::Koi8R:
        return InputEncoding::Koi8R;
    case services::CyrillicCodePage::Cp866:
        return InputEncoding::Cp866;
    case services::CyrillicCodePage::Windows1251:
        break;
    }
    return InputEncoding::Windows1251;
}

std::string encodingLabel(InputEncoding encoding)
{
    // The label comes from the same table the options list. An encoding missing from it would give
    // an empty label in the warning.
    for (const NamedEncoding& named : kNamedEncodings) {
        if (named.encoding == encoding) {
            return std::string(named.label);
        }
    }
    return {};
}

// 8-bit text in the Russian code page its letters say, named when another was close.
InputText codePage(std::string_view body, const services::CodePageGuess& guess)
{
    // Members in order: text, no problem, the encoding of the chosen page, and no warning until a
    // close second page is found.
    InputText input{services::DecodeCodePage(body, guess.page), std::nullopt,
                    encodingOf(guess.page), std::nullopt};
    if (guess.close) {
        input.warning = findings::Finding{
            1,
            1,
            findings::Severity::Warning,
            "кодировка выбрана по буквам: " + encodingLabel(input.encoding) +
                ", хотя текст читается почти так же и в " + encodingLabel(encodingOf(*guess.close)),
            std::nullopt,
            {findings::RemedyKind::ChooseEncoding}};
    }
    return input;
}

InputText utf16(std::string_view bytes, bool bigEndian)
{
    // Only a mark that matches the chosen byte order is stripped. A mismatched one stays and is
    // decoded as a character.
    const std::string_view mark = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    if (bytes.substr(0, 2) == mark) {
        bytes.remove_prefix(2);
    }
    InputText input;
    input.encoding = bigEndian ? InputEncoding::Utf16Be : InputEncoding::Utf16Le;
    input.text = services::DecodeUtf16(bytes, bigEndian);
    // An odd count leaves one byte that forms no unit, e.g. 5 bytes after the mark. The error is
    // placed at the end of the text decoded so far, where that byte stands.
    if (bytes.size() % 2 != 0) {
        const deck::LineColumn at =
            deck::LineCursor<char16_t>(input.text, deck::TextUnits::Utf16).At(input.text.size());
        input.text.clear();
        input.problem = findings::Finding{at.line, at.column, findings::Severity::Error,
                                          "нечётное число байтов: в UTF-16 знак занимает два байта",
                                          std::nullopt};
    }
    return input;
}

} // namespace

InputText DecodeInput(std::string_view bytes, std::optional<InputEncoding> forced)
{
    // A forced encoding skips all detection. Only UTF-8 drops its mark here, UTF-16 drops its own
    // in utf16, and the code pages decode every byte.
    if (forced) {
        switch (*forced) {
        case InputEncoding::Utf8:
            return strictUtf8(bytes.substr(0, 3) == kUtf8Mark ? bytes.substr(3) : bytes,
                              "не читается как UTF-8", findings::RemedyKind::Utf8WasChosen);
        case InputEncoding::Windows1251:
            return {services::DecodeWindows1251(bytes), std::nullopt, InputEncoding::Windows1251,
                    std::nullopt};
        case InputEncoding::Utf16Le:
            return utf16(bytes, false);
        case InputEncoding::Utf16Be:
            return utf16(bytes, true);
        case InputEncoding::Koi8R:
            return {services::DecodeKoi8R(bytes), std::nullopt, InputEncoding::Koi8R, std::nullopt};
        case InputEncoding::Cp866:
            return {services::DecodeCp866(bytes), std::nullopt, InputEncoding::Cp866, std::nullopt};
        }
    }
    // ChooseEncoding decides from a byte-order mark or from UTF-8 validity. body is what follows
    // any mark it found.
    const services::EncodingChoice choice = services::ChooseEncoding(bytes);
    const std::string_view body = bytes.substr(choice.markLength);
    switch (choice.encoding) {
    case services::TextEncoding::Utf16LeWithMark:
    case services::TextEncoding::Utf16BeWithMark:
        return utf16(body, choice.encoding == services::TextEncoding::Utf16BeWithMark);
    case services::TextEncoding::Utf8WithMark:
        return strictUtf8(body, findings::kNotUtf8AfterMark);
    case services::TextEncoding::Utf8WithoutMark:
        return {services::DecodeCheckedUtf8(body), std::nullopt, InputEncoding::Utf8, std::nullopt};
    // Every other result falls through to the guess among the three Russian code pages below.
    case services::TextEncoding::Windows1251:
        break;
    }
    const services::CodePageGuess guess = services::GuessCyrillicCodePage(body);
    // A file whose other lines prove UTF-8 is read as UTF-8 and fails at its first bad byte. The
    // remedy offers Windows-1251 in case the guess was wrong.
    if (hasUtf8Line(body, guess.page)) {
        return strictUtf8(body,
                          "не читается как UTF-8, хотя другие строки файла в UTF-8: "
                          "файл смешивает кодировки; исправьте эту строку",
                          findings::RemedyKind::ChooseWindows1251);
    }
    return codePage(body, guess);
}

} // namespace reading
