// Formats for people: number pictures, dates and the reading of typed numbers and dates, all in
// the module's settings whatever the process locale.
#include "platform/db/format.h"

#include <gtest/gtest.h>

#include "platform/db/errors.h"

namespace {

TEST(FormatFloat, WritesThePicturesOfTheWindowsAndReports) {
    struct Case {
        const char* format;
        double value;
        const char* text;
    };
    // Pictures use ',' for grouping and '.' for the point, while the output uses the module's '.'
    // and ','; a second section serves negatives without adding a minus, as (2,00) shows, a third
    // serves zero, and an empty picture writes the plain number.
    const Case cases[] = {
        {"###,##0.00", 1234567.891, "1.234.567,89"},
        {"###,##0.00", 0.005, "0,01"},  // half away from zero
        {"###,##0.00", 2.675, "2,68"},  // on the number's 15 digits, not its binary form
        {"###,##0.00", -1234.5, "-1.234,50"},
        {"##,###,##0.00", 0, "0,00"},
        {"0", 12.5, "13"},
        {"0", -0.4, "0"},
        {"000", 7, "007"},
        {"###,##0.0", 1500.25, "1.500,3"},
        {"#,0;-#,0", -1500, "-1.500"},
        {"#,0.00;(#,0.00);zero", 0, "zero"},
        {"#,0.00;(#,0.00)", -2, "(2,00)"},
        {"#.##", 0.5, ",5"},
        {"0.##", 3, "3"},
        {"\"R$ \"#,##0.00", 10, "R$ 10,00"},
        {"", 0.1, "0,1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(db::FormatFloat(c.format, c.value), c.text) << c.format;
}

TEST(FormatDateTime, WritesDaysAsDatesAndTimes) {
    // 2024-02-29 plus 13:05:09 as a fraction of 86400 seconds; after hh, mm writes minutes.
    const double day = db::EncodeDate(2024, 2, 29) + (13 * 3600 + 5 * 60 + 9) / 86400.0;
    EXPECT_EQ(db::FormatDateTime("dd/mm/yyyy", day), "29/02/2024");
    EXPECT_EQ(db::FormatDateTime("d/m/yy hh:nn:ss", day), "29/2/24 13:05:09");
    EXPECT_EQ(db::FormatDateTime("hh:mm", day), "13:05");
    EXPECT_EQ(db::DateTimeToStr(day), "29/02/2024 13:05:09");
    EXPECT_EQ(db::DateTimeToStr(db::EncodeDate(1899, 12, 30)), "30/12/1899");
    // Day 0 is 1899-12-30, so 1900-03-01 is day 61: 1 for 31 December, 31 for January, 28 for
    // February and 1 for March.
    EXPECT_EQ(db::EncodeDate(1899, 12, 30), 0);
    EXPECT_EQ(db::EncodeDate(1900, 3, 1), 61);
    int y = 0, m = 0, d = 0;
    db::DecodeDate(45000, y, m, d);
    EXPECT_EQ(y * 10000 + m * 100 + d, 20230315);
}

TEST(ReadingText, AcceptsOnlyTheModulesForms) {
    // Surrounding spaces are trimmed and an exponent is read, but only ',' marks decimals; the
    // two-digit year 26 reads as 2026, and 06:00 is a quarter of a day.
    EXPECT_EQ(db::StrToFloat(" -12,5 "), -12.5);
    EXPECT_EQ(db::StrToFloat("1e3"), 1000);
    for (const char* bad : {"", "1.5", "12,5x", "abc"})
        EXPECT_THROW(db::StrToFloat(bad), db::EDatabaseError) << bad;
    EXPECT_EQ(db::StrToDateTime("15/12/26"), db::EncodeDate(2026, 12, 15));
    EXPECT_EQ(db::StrToDateTime("1/1/1999 06:00"), db::EncodeDate(1999, 1, 1) + 0.25);
    for (const char* bad : {"29/02/2023", "15-12-2026", "15/12/2026 25:00", "15/12"})
        EXPECT_THROW(db::StrToDateTime(bad), db::EDatabaseError) << bad;
}

}  // namespace
