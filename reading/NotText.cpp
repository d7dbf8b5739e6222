// SPDX-License-Identifier: MIT
#include "reading/NotText.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace reading {
namespace {

// The closing advice of the binary-file message.
constexpr std::string_view kSaveAs = "сохраните слова как .ods, .xlsx или CSV";

// A file is matched when its bytes begin with start; what is the whole message for it.
struct Signature {
    std::string_view start;
    std::string_view what;
};

// Each with what it is and what to do, in one line.
const std::array kSignatures = {
    Signature{std::string_view("\x1F\x8B", 2),
              "это сжатый файл gzip (так хранит свои книги и Gnumeric, .gnumeric): распакуйте "
              "его, а книгу Gnumeric сохраните как .ods, .xlsx или CSV"},
    Signature{std::string_view("\xFD"
                               "7zXZ\0",
                               6),
              "это сжатый файл xz: распакуйте его"},
    Signature{"7z\xBC\xAF\x27\x1C", "это архив 7-Zip: распакуйте его"},
    Signature{"Rar!\x1A\x07", "это архив RAR: распакуйте его"},
    Signature{"%PDF-", "это документ PDF, а не текст: скопируйте слова из него в таблицу и "
                       "сохраните её как .ods, .xlsx или CSV"},
    Signature{"\x89PNG\r\n\x1A\n", "это картинка PNG, а не текст"},
    Signature{"\xFF\xD8\xFF", "это картинка JPEG, а не текст"},
    Signature{"GIF87a", "это картинка GIF, а не текст"},
    Signature{"GIF89a", "это картинка GIF, а не текст"},
    Signature{"{\\rtf", "это документ RTF: откройте его в LibreOffice Writer или Word и "
                        "сохраните как .odt или .docx (слова в таблице) или как CSV"},
};

// Lowers single bytes for case-insensitive tag matching. The cast to unsigned char keeps bytes
// above 0x7F from reaching tolower as negative values.
std::string lowered(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// A markup file by its first tag and what its start names: a web page, or a spreadsheet or
// document of LibreOffice, Gnumeric or Excel 2003 saved as one XML file.
std::optional<std::string> markup(std::string_view bytes)
{
    // A UTF-8 mark before the first tag is skipped, as is leading whitespace below.
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        bytes.remove_prefix(3);
    }
    // Empty or all-whitespace input, or input whose first other byte is not '<', is not markup.
    const std::size_t first = bytes.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos || bytes[first] != '<') {
        return std::nullopt;
    }
    // Only the first 4096 bytes from the first '<' are searched, so the root element and its
    // namespace must appear within them.
    const std::string head = lowered(bytes.substr(first, 4096));
    if (head.starts_with("<!doctype html") || head.starts_with("<html")) {
        return "это веб-страница HTML, а не список слов: откройте её в LibreOffice Calc и "
               "сохраните таблицу как .ods, .xlsx или CSV";
    }
    // Only an XML declaration or a bare office document root can be one of the XML files below.
    // Other tags are left to the byte checks.
    if (!head.starts_with("<?xml") && !head.starts_with("<office:document")) {
        return std::nullopt;
    }
    // The office root alone does not say spreadsheet or text; the opendocument mime name decides.
    // With neither, the Gnumeric and Excel checks still run.
    if (head.find("<office:document") != std::string::npos) {
        if (head.find("opendocument.spreadsheet") != std::string::npos) {
            return "это таблица OpenDocument одним файлом XML (.fods): сохраните её как .ods, "
                   ".xlsx или CSV";
        }
        if (head.find("opendocument.text") != std::string::npos) {
            return "это документ OpenDocument одним файлом XML (.fodt): сохраните его как .odt "
                   "или .docx";
        }
    }
    if (head.find("<gnm:workbook") != std::string::npos) {
        return "это книга Gnumeric (.gnumeric) без сжатия: сохраните её как .ods, .xlsx или CSV";
    }
    if (head.find("urn:schemas-microsoft-com:office:spreadsheet") != std::string::npos) {
        return "это книга Excel 2003 в XML: сохраните её как .ods, .xlsx или CSV";
    }
    return std::nullopt;
}

// NUL and other C0 bytes count. The whitespace controls and ESC (0x1B) do not, as ordinary text
// may hold them.
bool isControl(unsigned char c)
{
    return c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v' && c != 0x1B;
}

} // namespace

std::optional<std::string> NotTextReason(std::string_view bytes, bool utf16)
{
    // Any UTF-16, given or marked, skips every check, since its NULs and low bytes belong to its
    // characters.
    if (utf16 || bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        return std::nullopt; // its NULs are its text's
    }
    // bzip2: "BZh", the block size 1-9, then the first block's magic.
    if (bytes.size() >= 10 && bytes.starts_with("BZh") && bytes[3] >= '1' && bytes[3] <= '9' &&
        bytes.substr(4, 6) == "1AY&SY") {
        return "это сжатый файл bzip2: распакуйте его";
    }
    // The table is searched in order and the first prefix wins. GIF has two entries, one per
    // version tag.
    for (const Signature& signature : kSignatures) {
        if (bytes.starts_with(signature.start)) {
            return std::string(signature.what);
        }
    }
    // Markup is tried after the binary signatures and before the byte statistics.
    if (std::optional<std::string> what = markup(bytes)) {
        return what;
    }
    std::size_t controls = 0;
    std::size_t nulsAtEven = 0;
    std::size_t nulsAtOdd = 0;
    // One pass counts control bytes and sorts NULs by the parity of their index. In UTF-16LE Latin
    // text, 'A' is 41 00, so the NUL is at an odd index.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        controls += isControl(c) ? 1 : 0;
        if (c == 0) {
            ++(i % 2 == 0 ? nulsAtEven : nulsAtOdd);
        }
    }
    // Latin text in UTF-16 without its mark has a NUL in every other byte, on one side.
    const std::size_t half = bytes.size() / 2;
    // Example: 100 bytes of "a\0" give half 50 and 50 odd NULs. Since 200 >= 150 and 0 * 8 < 50,
    // the result is UTF-16LE. At least 4 bytes are needed, so half >= 2.
    if (half >= 2 && (nulsAtOdd * 4 >= half * 3 || nulsAtEven * 4 >= half * 3) &&
        std::min(nulsAtOdd, nulsAtEven) * 8 < std::max(nulsAtOdd, nulsAtEven)) {
        return std::string("похоже на текст ") +
               (nulsAtOdd > nulsAtEven ? "UTF-16LE" : "UTF-16BE") +
               " без метки порядка байтов: задайте эту кодировку";
    }
    // A few stray control bytes are a damaged text; many are no text at all.
    if (controls > 2 && controls * 32 > bytes.size()) {
        // Example: 4 control bytes in 100 give 128 > 100, which is binary. 3 in 100 stays text,
        // because 3 is not above 2 and 96 < 100.
        return "это двоичный файл, а не текст (управляющих байтов в нём: " +
               std::to_string(controls) + " из " + std::to_string(bytes.size()) +
               "): " + std::string(kSaveAs);
    }
    return std::nullopt;
}

NulBytes CountNulBytes(std::string_view bytes)
{
    NulBytes nuls;
    // Lines are counted from 1 and advanced by each '\n' only, so a bare '\r' starts no line.
    std::size_t line = 1;
    for (const char c : bytes) {
        if (c == '\n') {
            ++line;
        } else if (c == '\0' && nuls.count++ == 0) {
            nuls.firstLine = line;
        }
    }
    return nuls;
}

} // namespace reading
