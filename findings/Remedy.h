// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace findings {

// What a person can change about a finding, kept apart from its message: vuvmake and vuvcheck
// name an option for it, the card maker a setting of its window.
enum class RemedyKind {
    None,
    ChooseSeparator,      // the separator was guessed between two that split alike
    ChooseLessThanStand,  // a '<' in a side, and no stand-in for it chosen
    Utf8WasChosen,        // the list was read as UTF-8 because that was asked for
    ChooseWindows1251,    // a line not in the UTF-8 of the rest of the file
    ColumnsPickLanguages, // a vocabulary without the language asked for
    RaiseSizeLimit,       // past the size read; value reads the whole file
    RaiseSizeLimitPast,   // past the size read, the whole size unknown; value is an example
    ReplaceOutput,        // a file where the output goes
    RemoveEarlierParts,   // parts of an earlier save that the new one leaves over
    LinkNotReplaced,      // a symbolic link where the output goes
    OnlyRegularFiles,     // a folder, a device or the like where the output goes
    OtherRunWrites,       // another run holds the output; value is how many seconds it was given
    SaveBookOtherwise,    // a workbook's number format that cannot be shown
    ReadAsHtml,           // a '<' that starts a tag in a list read as plain text
    ChooseEncoding,       // an 8-bit code page chosen by its letters, another close
    HeadingRowIsCard,     // a first row of column headings skipped
    TypeMissingSide,      // a record without a side's column, which a table can have typed in
};

struct Remedy {
    // A kind alone is a remedy: most have no value.
    Remedy(RemedyKind what = RemedyKind::None, std::string setting = {})
        : kind(what), value(std::move(setting))
    {}

    RemedyKind kind = RemedyKind::None;
    std::string value; // what to give the setting, where the remedy has one (a size)
};

// A message about a run rather than a place of its input (UTF-8), with its remedy.
struct Remark {
    Remark(std::string text, Remedy what = {}) : message(std::move(text)), remedy(std::move(what))
    {}

    std::string message;
    Remedy remedy;
};

// The remedy as the command line words it, to follow its message: "; задайте --separator".
// Empty for none.
std::string CommandLineRemedy(const Remedy& remedy);

// The message followed by its remedy in the command line's words.
std::string CommandLineText(std::string_view message, const Remedy& remedy);

// An error whose reason may have a remedy: what() is the reason as the command line words it,
// message() the reason alone, for a window to add its own words of the remedy.
class RemediedError : public std::runtime_error {
public:
    explicit RemediedError(const std::string& message) : RemediedError(message, {}) {}
    RemediedError(const std::string& message, Remedy remedy)
        : std::runtime_error(CommandLineText(message, remedy)), message_(message),
          remedy_(std::move(remedy))
    {}

    const std::string& message() const { return message_; }
    const Remedy& remedy() const { return remedy_; }

private:
    std::string message_;
    Remedy remedy_;
};

} // namespace findings
