// SPDX-License-Identifier: MIT
#include "XlsxStyles.h"

#include "XmlStream.h"

#include <charconv>

namespace reading {
namespace {

// The longest code Excel writes; one longer shows nothing, and only its start is kept, so that a
// code of megabytes is never taken apart.
constexpr std::size_t kLongestCode = 255;

// Parses the whole text as a decimal unsigned number; null, empty, signed, overflowing or trailing
// text ("12a") gives nothing, while "12" gives 12.
std::optional<unsigned> number(const char* text)
{
    if (text == nullptr) {
        return std::nullopt;
    }
    unsigned value = 0;
    const std::string_view view(text);
    const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
    if (error != std::errc() || end != view.data() + view.size()) {
        return std::nullopt;
    }
    return value;
}

// Gathers, in one pass over styles.xml, the workbook's own format codes by id and the numFmtId of
// each cell style in order.
class StylesHandler : public XmlHandler {
public:
    std::map<unsigned, std::string> codes; // the workbook's own formats
    std::vector<unsigned> styles;          // numFmtId of each cellXfs entry

    void Start(std::string_view, std::string_view name, const char** attributes) override
    {
        if (name == "cellXfs") {
            inCellStyles_ = true;
        } else if (name == "xf" && inCellStyles_) {
            // An xf whose numFmtId is missing or unreadable still takes its place as id 0, so that
            // position n stays the style a cell's index n names.
            styles.push_back(number(XmlAttribute(attributes, "numFmtId")).value_or(0));
        } else if (name == "numFmt") {
            const auto id = number(XmlAttribute(attributes, "numFmtId"));
            const char* code = XmlAttribute(attributes, "formatCode");
            if (id && code != nullptr) {
                // One character beyond the longest code is kept, so a code that is too long still
                // reads as too long; a later numFmt with the same id replaces an earlier one.
                codes[*id] = std::string_view(code).substr(0, kLongestCode + 1);
            }
        }
    }
    void End(std::string_view, std::string_view name) override
    {
        if (name == "cellXfs") {
            inCellStyles_ = false;
        }
    }
    void Text(std::string_view) override {}

private:
    bool inCellStyles_ = false;
};

// Only the first letter may differ in case: "General" and "general" match, "GENERAL" does not.
bool isGeneral(std::string_view code)
{
    return code.size() == 7 && (code[0] == 'G' || code[0] == 'g') && code.substr(1) == "eneral";
}

} // namespace

// Prefixes are dropped rather than resolved, and the whole document is fed at once. Each id gets
// one format, shared by every style that names it.
XlsxStyles::XlsxStyles(std::string_view xml)
{
    StylesHandler handler;
    XmlStream stream(handler, "xl/styles.xml", false);
    stream.Feed(xml, true);
    for (const unsigned id : handler.styles) {
        auto known = formats_.find(id);
        if (known == formats_.end()) {
            const auto own = handler.codes.find(id);
            const auto builtIn = XlsxNumberFormat::BuiltIn(id);
            std::unique_ptr<XlsxNumberFormat> format;
            if (own != handler.codes.end() || builtIn) {
                // A workbook's own code for an id wins over the built-in one.
                const std::string_view code = own != handler.codes.end() ? own->second : *builtIn;
                if (!isGeneral(code)) {
                    format = std::make_unique<XlsxNumberFormat>(code);
                }
            } else {
                format = std::make_unique<XlsxNumberFormat>(XlsxNumberFormat::Unknown(id));
            }
            // The general form is stored as a null format too, so a repeated id is found here and
            // not looked up again.
            known = formats_.emplace(id, std::move(format)).first;
        }
        styles_.push_back(known->second.get());
    }
}

// A style past the end, or any style of a default-built object whose list is empty, reads as the
// general form.
const XlsxNumberFormat* XlsxStyles::Format(std::uint64_t style) const
{
    return style < styles_.size() ? styles_[static_cast<std::size_t>(style)] : nullptr;
}

} // namespace reading
