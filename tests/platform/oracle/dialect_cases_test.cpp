// Runs the dialect cases in order on one session of the test installation.
#include <gtest/gtest.h>

#include "tests/platform/oracle/dialect_cases.h"
#include "tests/platform/oracle/fixture.h"

namespace ora::testing {
namespace {

TEST(Dialect, EachStatementGivesItsExactResult) {
    auto installation = Installation::inMemory();
    registerRoutines(*installation);
    Session session(installation);
    createSchema(session);
    for (const DialectCase& c : dialectCases()) {
        EXPECT_EQ(render(session, c.sql, c.binds), c.expected) << c.sql;
    }
}

}  // namespace
}  // namespace ora::testing
