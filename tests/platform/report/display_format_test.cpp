// Display formats of numbers, dates and masks, written with the module's separators.
#include <gtest/gtest.h>

#include "platform/report/display_format.h"

namespace {

using report::formatFloat;

TEST(DisplayFormat, NumbersFollowTheirSections) {
    struct Case {
        const char* format;
        double value;
        const char* expected;
    };
    const Case cases[] = {
        {"#,0;-#,0", 1234.5, "1.235"},
        {"#,0;-#,0", -1234, "-1.234"},
        {"#,0;-#,0", 0, "0"},
        {"#,0.00;-#,0.00", 1234567.891, "1.234.567,89"},
        {"#,0.00;-#,0.00", -0.001, "0,00"},
        {"#,0.00;(#,0.00)", -1234.567, "(1.234,57)"},
        {"###,##0.00", 0, "0,00"},
        {"###,##0.00", 999.995, "1.000,00"},
        {"###,###,##0.0", 12345.66, "12.345,7"},
        {"###,##0.0", -5.25, "-5,3"},
        {"000", 7, "007"},
        {"000", 1234, "1234"},
        {"0", 12.5, "13"},
        {"0 %", 12, "12 %"},
        {"#.##", 0.5, ",5"},
        {"0.0#", 2.5, "2,5"},
        {"0.0#", 2.125, "2,13"},
        {"\"R$ \"#,0.00", 10, "R$ 10,00"},
        {"#,0;-#,0;\"zero\"", 0, "zero"},
        {"", 12.5, "12,5"},
        {"", 3, "3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatFloat(c.format, c.value).toStdString(), c.expected)
            << c.format << " " << c.value;
}

TEST(DisplayFormat, DatesMasksAndValues) {
    const QDateTime moment(QDate(2026, 3, 5), QTime(14, 7, 9));
    EXPECT_EQ(report::formatDateTime("dd/mm/yyyy hh:nn:ss", moment), "05/03/2026 14:07:09");
    EXPECT_EQ(report::formatDateTime("d/m/yy", moment), "5/3/26");
    EXPECT_EQ(report::formatDateTime("hh:mm", moment), "14:07");
    EXPECT_EQ(report::formatMask("00.000.000/0000-00;0;", "12345678000195"), "12.345.678/0001-95");
    EXPECT_EQ(report::formatMask("00.000.000/0000-00;1;_", "12.345.678/0001-95"),
              "12.345.678/0001-95");
    EXPECT_EQ(report::formatMask("00.000-000;0;_", "12345"), "12.345-___");
    EXPECT_EQ(report::formatValue(QVariant(QDate(2026, 12, 15)), {}), "15/12/2026");
    EXPECT_EQ(report::formatValue(QVariant(moment), {}), "05/03/2026 14:07:09");
    EXPECT_EQ(report::formatValue(QVariant(1234.5), "#,0.00"), "1.234,50");
    EXPECT_EQ(report::formatValue(QVariant(), "#,0.00"), "");
    EXPECT_EQ(report::formatValue(QVariant(QStringLiteral("texto")), {}), "texto");
}

}  // namespace
