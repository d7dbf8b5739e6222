// SPDX-License-Identifier: MIT
#pragma once

// Reads tab-separated text the way Python's csv module reads its "excel-tab" dialect (the
// rules the common flash-card programs' text import follows): a tab between fields, a field
// that starts with a double quote runs to the next lone quote, two quotes inside it are one,
// and anything after its closing quote up to the next tab is taken as it comes. Lines end at
// LF, CR LF or a CR alone, except inside quotes, where they are part of the field; an empty
// line is a row without fields. Header-only, so the fuzzer can use it without GoogleTest.

#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

using TsvRow = std::vector<std::string>;

inline std::vector<TsvRow> ReadExcelTab(std::string_view text)
{
    enum class State { StartRecord, StartField, InField, InQuoted, QuoteInQuoted, EatNewline };
    std::vector<TsvRow> rows;
    TsvRow row;
    std::string field;
    State state = State::StartRecord;
    const auto saveField = [&] {
        row.push_back(field);
        field.clear();
    };
    const auto saveRow = [&] {
        rows.push_back(row);
        row.clear();
    };
    // Python splits the input into lines first, each keeping its line break, and then reads
    // them character by character with an end-of-line mark after each.
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t end = text.find_first_of("\r\n", begin);
        if (end == std::string_view::npos) {
            end = text.size();
        } else if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') {
            end += 2;
        } else {
            ++end;
        }
        for (std::size_t i = begin; i <= end; ++i) {
            const bool endOfLine = i == end;
            const char c = endOfLine ? '\0' : text[i];
            const bool lineBreak = !endOfLine && (c == '\r' || c == '\n');
            switch (state) {
            case State::StartRecord:
                if (endOfLine) {
                    saveRow();
                    break;
                }
                if (lineBreak) {
                    saveRow(); // an empty line
                    state = State::EatNewline;
                    break;
                }
                state = State::StartField;
                [[fallthrough]];
            case State::StartField:
                if (endOfLine || lineBreak) {
                    saveField();
                    saveRow();
                    state = endOfLine ? State::StartRecord : State::EatNewline;
                } else if (c == '"') {
                    state = State::InQuoted;
                } else if (c == '\t') {
                    saveField();
                } else {
                    field += c;
                    state = State::InField;
                }
                break;
            case State::InField:
                if (endOfLine || lineBreak) {
                    saveField();
                    saveRow();
                    state = endOfLine ? State::StartRecord : State::EatNewline;
                } else if (c == '\t') {
                    saveField();
                    state = State::StartField;
                } else {
                    field += c;
                }
                break;
            case State::InQuoted:
                if (c == '"') {
                    state = State::QuoteInQuoted;
                } else if (!endOfLine) {
                    field += c;
                }
                break;
            case State::QuoteInQuoted:
                if (c == '"') {
                    field += '"';
                    state = State::InQuoted;
                } else if (c == '\t') {
                    saveField();
                    state = State::StartField;
                } else if (endOfLine || lineBreak) {
                    saveField();
                    saveRow();
                    state = endOfLine ? State::StartRecord : State::EatNewline;
                } else {
                    field += c;
                    state = State::InField;
                }
                break;
            case State::EatNewline:
                if (endOfLine) {
                    state = State::StartRecord;
                }
                // Python refuses other characters here; a line never holds any after its break.
                break;
            }
        }
        begin = end;
    }
    // Input that ends inside quotes still gives that field and its row.
    if (state == State::InQuoted) {
        saveField();
        saveRow();
    }
    return rows;
}

} // namespace testing_support
