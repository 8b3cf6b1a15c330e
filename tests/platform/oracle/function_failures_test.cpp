// A statement that a function or server routine fails ends with the Error that the function
// raised, even when the storage engine raises and drops more while it cleans up the statement;
// and no such Error attaches to a later, unrelated failure.
#include <gtest/gtest.h>

#include <string>

#include "tests/platform/oracle/fixture.h"

namespace ora::testing {
namespace {

TEST(FunctionFailures, EndTheirStatementAndNoLaterOne) {
    auto installation = Installation::inMemory();
    installation->registerFunction("ZELNA.PKG_TESTE.FALHA",
                                   [](Session&, const std::vector<Value>&) -> Value {
                                       throw Error(20001, "Falha da rotina");
                                   });
    // The first runs a statement that fails and lets the failure through; the second takes the
    // failure in and gives 1, the key of a row that exists.
    installation->registerFunction("ZELNA.PKG_TESTE.REPASSA",
                                   [](Session& s, const std::vector<Value>&) -> Value {
                                       s.execute("SELECT 1 / 0 X FROM DUAL");
                                       return Value(0.0);
                                   });
    installation->registerFunction("ZELNA.PKG_TESTE.ENGOLE",
                                   [](Session& s, const std::vector<Value>&) -> Value {
                                       try {
                                           s.execute("SELECT TO_NUMBER('x') X FROM DUAL");
                                       } catch (const Error&) {
                                       }
                                       return Value(1.0);
                                   });
    Session session(installation);
    session.execute("CREATE TABLE ZELNA.T (ID NUMBER CONSTRAINT PK_T PRIMARY KEY, X NUMBER)");
    session.execute("INSERT INTO ZELNA.T VALUES (1, 1e308)");
    session.execute("INSERT INTO ZELNA.T VALUES (2, 1e308)");
    session.execute("INSERT INTO ZELNA.T VALUES (3, 0)");
    const struct {
        const char* sql;
        const char* expected;
    } cases[] = {
        // The third row divides by zero while the sum of the first two is beyond NUMBER: the
        // engine drops the sum's overflow as it cleans up, and the division's failure stands.
        {"SELECT SUM(X) S FROM ZELNA.T WHERE 1 / X > 0", "ORA-01476: divisor is equal to zero"},
        {"SELECT SUM(X) S FROM ZELNA.T WHERE ID < 3", "ORA-01426: numeric overflow"},
        {"SELECT NADA FROM DUAL", "ORA-00904: \"NADA\": invalid identifier"},
        {"INSERT INTO ZELNA.T VALUES (1, 0)", "ORA-00001: unique constraint (ZELNA.PK_T) violated"},
        {"SELECT TO_NUMBER('x') N FROM DUAL", "ORA-01722: invalid number"},
        {"SELECT ZELNA.PKG_TESTE.FALHA A FROM DUAL", "ORA-20001: Falha da rotina"},
        {"SELECT ZELNA.PKG_TESTE.REPASSA A FROM DUAL", "ORA-01476: divisor is equal to zero"},
        {"INSERT INTO ZELNA.T (ID) VALUES (ZELNA.PKG_TESTE.ENGOLE)",
         "ORA-00001: unique constraint (ZELNA.PK_T) violated"},
        {"SELECT COUNT(*) N FROM ZELNA.T", "N:N\n3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(render(session, c.sql), c.expected) << c.sql;
}

}  // namespace
}  // namespace ora::testing
