// SPDX-License-Identifier: MIT
#include "reading/formats/DateRender.h"
#include "reading/formats/XlsxNumberFormat.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace {

struct Shown {
    std::string_view code;
    double value;
    bool date1904;
    std::string_view text;
};

// The texts are what LibreOffice Calc 7.4 showed, asked once: each code and value in a cell of an
// .xlsx written for the purpose (one for each date system), the cells written out as shown by
//   soffice --headless --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true'
// The rows marked "Excel" follow Excel, which made the format, where LibreOffice shows otherwise.
constexpr Shown kShown[] = {
    // Rounding half up on the 15 digits a sheet keeps (1.005 is 1.00499999… as a double).
    {"0", 2.5, false, "3"},
    {"0.00", 1.005, false, "1.01"},
    {"0", -0.4, false, "0"},
    {"#.##", 5, false, "5"},
    {"#.##", 0.5, false, ".5"},
    {"000", 7, false, "007"},
    {"??0.0?", 1.5, false, "  1.5 "},
    // Thousands, and a comma after the placeholders dividing by 1000.
    {"#,##0", 1234567, false, "1,234,567"},
    {"0,0", 1234, false, "1,234"},
    {"#,##0.00", -1234.5, false, "-1,234.50"},
    {"#,##0,", 1234567, false, "1,235"},
    {"0.0,,\" млн\"", 123456789, false, "123.5 млн"},
    {"0.00%", 0.12345, false, "12.35%"},
    // Exponents, 9.99 rounding up into the next power, and the engineering form.
    {"0.00E+00", 12345, false, "1.23E+04"},
    {"0.00E+00", 0.00012, false, "1.20E-04"},
    {"0.0E+0", 9.99, false, "1.0E+1"},
    {"0.00E-00", 12345, false, "1.23E04"},
    {"##0.0E+0", 12345, false, "12.3E+3"},
    {"##0.0E+0", 0.00012, false, "120.0E-6"},
    // Quoted and escaped text, currencies, colours, spaces as wide as a character.
    {"\"Итого: \"0", 42, false, "Итого: 42"},
    {"0\\ \"шт.\"", 3, false, "3 шт."},
    {"#,##0.00\\ [$₽-419]", 1234.5, false, "1,234.50 ₽"},
    {"[$$-409]#,##0.00", 1234.5, false, "$1,234.50"},
    {"[Red]0.00", 1.5, false, "1.50"},
    {"_(0_)", 5, false, " 5 "},
    // The sections for negative numbers and zero.
    {"0;(0)", -5, false, "(5)"},
    {"0;-0;\"ноль\"", 0, false, "ноль"},
    {"0.00;[Red]\\-0.00", -1.5, false, "-1.50"},
    // The general form.
    {"@", 12.5, false, "12.5"},
    {"General", 0.30000000000000004, false, "0.3"},
    {"General", -1.5, false, "-1.5"},
    {"General", 123456789012, false, "123456789012"}, // Excel: 1.23457E+11 in a narrow column
    {"General", 1e20, false, "1E+20"},                // Excel; LibreOffice: 1E+020
    {"General", 0.0001, false, "0.0001"},
    {"General", 0.00001, false, "1E-05"}, // Excel; LibreOffice: 0.00001
    {"General", 1.5e-10, false, "1.5E-10"},
    // Dates and times, a time rounding into the next day, AM/PM, elapsed time.
    {"d.m.yyyy", 45352, false, "1.3.2024"},
    {"dd.mm.yy", 45352, false, "01.03.24"},
    {"yyyy-mm-dd hh:mm:ss", 45352.75, false, "2024-03-01 18:00:00"},
    {"yyyy-mm-dd hh:mm:ss", 45352.999999, false, "2024-03-02 00:00:00"},
    {"h:mm AM/PM", 0.5, false, "12:00 PM"},
    {"h:mm AM/PM", 0, false, "12:00 AM"},
    {"hh:mm a/p", 0.25, false, "06:00 a"},
    {"[h]:mm", 1.5, false, "36:00"},
    {"[mm]:ss", 0.5, false, "720:00"},
    {"hh:mm:ss.00", 0.5000001, false, "12:00:00.01"},
    {"d mmmm yyyy", 45352, false, "1 March 2024"},
    {"ddd, d mmm yy", 45352, false, "Fri, 1 Mar 24"},
    {"mmmmm", 45352, false, "M"},
    {"[$-409]mmmm yyyy", 45352, false, "March 2024"},
    // The ends of the 1900 system, which counts 29 February 1900 as Lotus 1-2-3 did;
    // LibreOffice counts from 30 December 1899 and so shows a day less before 1 March 1900.
    {"dddd dd.mm.yyyy", 61, false, "Thursday 01.03.1900"},
    {"dd.mm.yyyy", 60, false, "29.02.1900"},            // Excel; LibreOffice: 28.02.1900
    {"dddd dd.mm.yyyy", 1, false, "Sunday 01.01.1900"}, // Excel; LibreOffice: Sunday 31.12.1899
    {"dd.mm.yyyy", 0, false, "00.01.1900"},             // Excel; LibreOffice: 30.12.1899
    {"yyyy-mm-dd hh:mm", 2958465.9999, false, "9999-12-31 23:59"},
    // The 1904 system.
    {"dd.mm.yyyy", 0, true, "01.01.1904"},
    {"dddd d mmm yyyy", 43890, true, "Friday 1 Mar 2024"},
    {"yyyy-mm-dd", 2957003, true, "9999-12-31"},
};

TEST(XlsxNumberFormat, ShowsNumbersAsTheSheetDoes)
{
    for (const Shown& row : kShown) {
        SCOPED_TRACE(testing::Message()
                     << row.code << " with " << row.value << (row.date1904 ? " from 1904" : ""));
        EXPECT_EQ(reading::XlsxNumberFormat(row.code).Show(row.value, row.date1904),
                  std::optional<std::string>(row.text));
    }
}

struct Refused {
    std::string_view code;
    double value;
    bool date1904;
};

// What this does not repeat shows nothing, so that no card gets other text than the sheet; what
// LibreOffice shows for each is in its comment.
constexpr Refused kRefused[] = {
    {"# ?/?", 0.5, false},                         // " 1/2"
    {"[>100]0;0", 5, false},                       // "5"
    {"[$-F800]dddd, mmmm dd, yyyy", 45352, false}, // "Friday, March 1, 2024", the reader's own
    {"[$-419]d mmmm yyyy", 45352, false},          // "1 марта 2024"
    {"[Red0", 5, false},                           // "5"
    {"0%", 1e307, false},                          // "#FMT"
    {"dd.mm.yyyy", -1, false},                     // "29.12.1899"; Excel: ###
    {"yyyy-mm-dd", 2958466, false},                // "10000-01-01"; Excel: ###
    {"yyyy-mm-dd", 2957004, true},                 // "10000-01-01"; Excel: ###
};

TEST(XlsxNumberFormat, RefusesWhatItDoesNotRepeat)
{
    for (const Refused& row : kRefused) {
        SCOPED_TRACE(testing::Message() << row.code << " with " << row.value);
        EXPECT_EQ(reading::XlsxNumberFormat(row.code).Show(row.value, row.date1904), std::nullopt);
    }
}

struct IsoDate {
    std::string_view text;
    bool date1904;
    std::optional<double> days;
};

// An ISO date as the day count a cell of that date keeps; the rows with a time and an offset are
// what Calc 7.4 gave for a t="d" cell of that text in an .xlsx (the same command as above).
const IsoDate kIsoDates[] = {
    {"2024-03-15", false, 45366},
    {"2024-03-15T00:00:00.000Z", false, 45366}, // SheetJS
    {"2024-03-15T13:45:00", false, 45366 + 13.75 / 24},
    {"2024-03-15 06:00", false, 45366.25},
    {"2024-03-15T13:45:00+03:00", false, 45366 + 10.75 / 24}, // Calc: 45366.4479166667
    {"2024-03-15T01:00:00+03:00", false, 45365 + 22.0 / 24},
    {"2024-03-15T23:30-01:00", false, 45367 + 0.5 / 24},
    {"2024-03-15T12:00:00.5Z", false, 45366.5 + 0.5 / 86400},
    // Before March 1900 the 1900 system counts a 29 February that never was.
    {"1900-03-01", false, 61},
    {"1900-02-28", false, 59},
    {"1900-01-01", false, 1},
    {"1904-01-02", true, 1},
    {"1899-12-31", false, std::nullopt},
    {"1903-12-31", true, std::nullopt},
    {"2024-02-30", false, std::nullopt},
    {"2024-3-15", false, std::nullopt},
    {"+024-03-15", false, std::nullopt},
    {"2024-03-15T24:00", false, std::nullopt},
    {"2024-03-15T12", false, std::nullopt},
    {"2024-03-15T12:00+3", false, std::nullopt},
    {"2024-03-15x", false, std::nullopt},
    {"", false, std::nullopt},
};

TEST(IsoDateDays, CountsTheDaysAsTheSheetKeepsThem)
{
    for (const IsoDate& row : kIsoDates) {
        SCOPED_TRACE(testing::Message() << row.text << (row.date1904 ? " from 1904" : ""));
        const std::optional<double> days = reading::IsoDateDays(row.text, row.date1904);
        ASSERT_EQ(days.has_value(), row.days.has_value());
        if (days) {
            EXPECT_NEAR(*days, *row.days, 1e-9);
        }
    }
}

} // namespace
