// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace testing_support {

using Card = std::pair<std::string, std::string>;

inline const std::string kUtf8Mark = "\xEF\xBB\xBF";
inline const std::string kDeclaration = R"(<?xml version="1.0" encoding="utf-8"?>)";

// One well-formed card, as an author would write it.
std::string CardXml(const Card& card);

// A whole card file in UTF-8 with a mark: declaration, list tag, the cards, closing tag.
std::string CardFile(const std::string& listName, const std::vector<Card>& cards);

// The same text as UTF-16 with a UTF-16 mark in place of any UTF-8 one.
std::string Utf16File(const std::string& utf8, bool bigEndian);

} // namespace testing_support
