// Filter values read in the module's own settings, whatever the process locale says.
#include "forms/module_format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <optional>

#include "tests/forms/filters/qt_print.h"

namespace {

TEST(ModuleFormat, ReadsNumbersWithCommaDecimalsAndPointGroups) {
    struct NumberCase {
        const char* text;
        std::optional<double> value;
    };
    const NumberCase cases[] = {
        {"5", 5},
        {"-5", -5},
        {"+5", 5},
        {" 12 ", 12},
        {"1.234,5", 1234.5},
        {"1.234.567", 1234567},
        {"0,25", 0.25},
        {",5", 0.5},
        {"3,", 3},
        {"1234,50", 1234.5},
        {"1.5", std::nullopt},
        {"1.23", std::nullopt},
        {"12.3456", std::nullopt},
        {"5 OR 1=1", std::nullopt},
        {"1e5", std::nullopt},
        {"nan", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"1,2,3", std::nullopt},
        {"--1", std::nullopt},
        {"0x10", std::nullopt},
    };
    // The tests run under the users' Brazilian locale: the C library reads "1,5" there.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    for (const NumberCase& c : cases) {
        EXPECT_EQ(parseModuleNumber(QString::fromUtf8(c.text)), c.value) << c.text;
    }
    EXPECT_EQ(sqlNumberLiteral(1234.5), "1234.5");
    EXPECT_EQ(sqlNumberLiteral(-0.25), "-0.25");
    EXPECT_EQ(sqlNumberLiteral(0.1), "0.1");
    EXPECT_EQ(sqlNumberLiteral(1e21), "1000000000000000000000");
    EXPECT_EQ(sqlNumberLiteral(-0.0), "0");
}

TEST(ModuleFormat, ReadsOnlyRealDates) {
    struct DateCase {
        const char* text;
        const char* written;  // nullptr: refused
    };
    const DateCase cases[] = {
        {"01/01/2024", "01/01/2024"},
        {"1/2/2024", "01/02/2024"},
        {" 29/02/2024 ", "29/02/2024"},
        {"01/01/24", "01/01/2024"},
        {"29/02/2023", nullptr},
        {"31/04/2024", nullptr},
        {"32/01/2024", nullptr},
        {"01/13/2024", nullptr},
        {"2024-01-01", nullptr},
        {"01/01/2024'", nullptr},
        {"", nullptr},
        {"00/01/2024", nullptr},
    };
    for (const DateCase& c : cases) {
        const auto date = moduleDateText(QString::fromUtf8(c.text));
        if (c.written == nullptr) {
            EXPECT_FALSE(date) << c.text;
        } else {
            EXPECT_EQ(date, QString::fromUtf8(c.written)) << c.text;
        }
    }
}

}  // namespace
