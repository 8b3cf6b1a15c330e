// The engine's numbers under the users' Brazilian process locale: the C library reads and writes
// "1,5" there, the engine's SQL never does.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "tests/platform/oracle/fixture.h"

namespace ora::testing {
namespace {

TEST(Locale, TheTestsRunUnderTheBrazilianLocale) {
    EXPECT_STREQ(std::localeconv()->decimal_point, ",");
}

TEST(Locale, NumberConversionsIgnoreTheProcessLocale) {
    auto installation = Installation::inMemory();
    Session session(installation);
    createSchema(session);
    const struct {
        const char* sql;
        const char* expected;
    } cases[] = {
        {"SELECT TO_NUMBER('1.5') A, TO_NUMBER(' -2.25e1 ') B FROM DUAL", "A:N|B:N\n1.5|-22.5"},
        {"SELECT ROUND(2.675, 2) A, TRUNC(-3.456, 2) B, ROUND(0.5) C FROM DUAL",
         "A:N|B:N|C:N\n2.68|-3.45|1"},
        {"SELECT 1.5 + 0.25 A, 3 / 2 B FROM DUAL", "A:N|B:N\n1.75|1.5"},
        {"SELECT TO_CHAR(1234.5, 'FM999G990D00') A, TO_CHAR(0.5) B, TO_CHAR(1.5E45) C FROM DUAL",
         "A:T|B:T|C:T\n'1,234.50'|'.5'|'1.50000000000000E+45'"},
        {"SELECT '1.5' * 2 A FROM DUAL", "A:N\n3"},
        {"SELECT TO_NUMBER('1,5') A FROM DUAL", "ORA-01722: invalid number"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(render(session, c.sql), c.expected) << c.sql;
}

}  // namespace
}  // namespace ora::testing
