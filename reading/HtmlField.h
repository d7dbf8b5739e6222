// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace reading {

// A field of HTML as the text a person saw in the program that wrote it.
struct CleanedField {
    std::u16string text;
    std::optional<std::size_t> picture; // where the first <img> was dropped, in the field
    std::optional<std::size_t> cloze;   // where the first cloze deletion was unwrapped
};

// <br> (any case, with or without /) becomes a line feed, and so does the start or end of a
// block (div, p, li, tr, h1-h6, blockquote) unless a line ends there already; other tags,
// pictures among them, are dropped, and comments, <style> and <script> with what they hold;
// named and numeric character references are decoded; an Anki sound reference [sound:...] is
// dropped, and a cloze deletion ({{c1::text}}, {{c1::text::hint}}, {{c1,2::text}}) becomes its
// text, found as in Anki's notes (ClozeDeletions). Line breaks at the start and at the end are
// dropped.
// A '<' that starts no tag, and an '&' that starts no known reference, stay as they are.
// When origins is given, it receives for each unit of the text the index in field of what it
// came from.
CleanedField CleanHtmlField(std::u16string_view field, std::vector<std::size_t>* origins = nullptr);
// The same into out, whose text keeps its room for the next field; field may not view it.
void CleanHtmlField(std::u16string_view field, CleanedField& out,
                    std::vector<std::size_t>* origins = nullptr);

} // namespace reading
