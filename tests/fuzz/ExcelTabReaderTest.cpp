// SPDX-License-Identifier: MIT
#include "tests/support/ExcelTabReader.h"

#include <gtest/gtest.h>

namespace {

using testing_support::ReadExcelTab;
using testing_support::TsvRow;

// What Python's csv.reader(..., dialect="excel-tab") gives for each text.
TEST(ExcelTabReader, ReadsAsPythonsExcelTabDialect)
{
    // Each case pairs a text with the rows it must give; the rows are compared whole, so a missing
    // empty field or an extra row fails the case.
    const struct {
        const char* name;
        std::string text;
        // The expected rows: an empty line gives one row with no fields, as the "empty line" case
        // shows.
        std::vector<TsvRow> rows;
    } cases[] = {
        {"plain", "a\tb\n", {{"a", "b"}}},
        {"doubled quote, CR LF", "\"a\"\"b\"\tc\r\n", {{"a\"b", "c"}}},
        {"line break in quotes, empty quoted", "\"x\ny\"\t\"\"\n", {{"x\ny", ""}}},
        {"empty line", "\n", {{}}},
        {"quote inside an unquoted field", "a\"b\tc", {{"a\"b", "c"}}},
        {"text after the closing quote", "\"ab\"c\td\n", {{"abc", "d"}}},
        {"ends inside quotes", "\"open", {{"open"}}},
        {"CR alone ends a line", "a\rb\n", {{"a"}, {"b"}}},
        {"empty fields", "\t\n", {{"", ""}}},
        {"CR in quotes", "\"a\rb\"\tc\n", {{"a\rb", "c"}}},
    };
    for (const auto& c : cases) {
        // The case's name goes with any failure, so a broken case is named among the ten.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadExcelTab(c.text), c.rows);
    }
}

} // namespace
