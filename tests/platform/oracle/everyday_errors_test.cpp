// Everyday mistakes in statements get Oracle's own error, never an internal one, and store
// nothing: columns an INSERT names wrongly or gives the wrong number of values, a LIKE escape
// that escapes nothing, too many select items, a view that reaches itself, a NUL byte in the text,
// a lack of memory inside a function, a column of two tables named alone, an aggregate in WHERE,
// compound queries of unlike widths, a name already taken, and an index that does not exist.
#include <gtest/gtest.h>

#include <new>
#include <string>

#include "tests/platform/oracle/fixture.h"

namespace ora::testing {
namespace {

std::string selectOf(int items) {
    std::string sql = "SELECT 1 C0";
    for (int i = 1; i < items; ++i)
        sql += ", 1 C" + std::to_string(i);
    return sql + " FROM DUAL";
}

TEST(EverydayErrors, GetOraclesOwnErrorAndStoreNothing) {
    auto installation = Installation::inMemory();
    installation->registerFunction(
        "ZELNA.PKG_TESTE.SEM_MEMORIA",
        [](Session&, const std::vector<Value>&) -> Value { throw std::bad_alloc(); });
    installation->registerProcedure(
        "ZELNA.PKG_TESTE.GUARDA_SEM_MEMORIA",
        [](Session&, const std::vector<Value>&) -> Value { throw std::bad_alloc(); });
    Session session(installation);
    session.execute("CREATE TABLE ZELNA.T (ID NUMBER, NOME VARCHAR2(10))");
    session.execute("CREATE VIEW ZELNA.V1 AS SELECT 1 X FROM DUAL");
    session.execute("CREATE VIEW ZELNA.V2 AS SELECT X FROM ZELNA.V1");
    const char* const escapeOfOne =
        "ORA-01425: escape character must be character string of length 1";
    const char* const escapedNothing =
        "ORA-01424: missing or illegal character following the escape character";
    const char* const outOfMemory = "ORA-04030: out of process memory";
    const struct {
        std::string sql;
        Binds binds;
        const char* expected;
    } cases[] = {
        {"INSERT INTO ZELNA.T (NOPE) VALUES (1)", {}, "ORA-00904: \"NOPE\": invalid identifier"},
        {"INSERT INTO ZELNA.T (ID, NOPE) SELECT 1, 2 FROM DUAL",
         {},
         "ORA-00904: \"NOPE\": invalid identifier"},
        {"INSERT INTO ZELNA.T (ID, ID) VALUES (1, 2)", {}, "ORA-00957: duplicate column name"},
        {"INSERT INTO ZELNA.T SELECT 1, 'a', 3 FROM DUAL", {}, "ORA-00913: too many values"},
        {"INSERT INTO ZELNA.T (ID) SELECT 1, 'a' FROM DUAL", {}, "ORA-00913: too many values"},
        {"INSERT INTO ZELNA.T SELECT 1 FROM DUAL", {}, "ORA-00947: not enough values"},
        {"SELECT 1 A FROM DUAL WHERE 'a' LIKE 'a' ESCAPE 'xy'", {}, escapeOfOne},
        {"SELECT 1 A FROM DUAL WHERE 'a' LIKE 'a' ESCAPE :E", {{"E", "xy"}}, escapeOfOne},
        {"SELECT 1 A FROM DUAL WHERE 'ab' LIKE 'ab\\' ESCAPE '\\'", {}, escapedNothing},
        {"SELECT 1 A FROM DUAL WHERE 'ab' LIKE 'a\\b' ESCAPE '\\'", {}, escapedNothing},
        {"SELECT 1 A FROM DUAL WHERE 'ab' LIKE :P ESCAPE '!'", {{"P", "ab!"}}, escapedNothing},
        // what an escape may escape: a wildcard or itself, the escape a character of any size
        {"SELECT COUNT(*) N FROM DUAL WHERE 'a%b' LIKE 'a\\%b' ESCAPE '\\' AND 'a_b' LIKE "
         "'a\\_b' ESCAPE '\\' AND 'a\\b' LIKE 'a\\\\b' ESCAPE '\\' AND 'axb' NOT LIKE 'a\\_b' "
         "ESCAPE '\\' AND '50%' LIKE '50ç%' ESCAPE 'ç'",
         {},
         "N:N\n1"},
        {"SELECT COUNT(*) N FROM DUAL WHERE 'a' LIKE NULL ESCAPE '\\' OR 'a' LIKE 'a' ESCAPE NULL",
         {},
         "N:N\n0"},
        {selectOf(1001), {}, "ORA-01792: maximum number of columns in a table or view is 1000"},
        {"SELECT COUNT(*) N FROM (" + selectOf(1000) + ")", {}, "N:N\n1"},
        {"CREATE OR REPLACE VIEW ZELNA.V1 AS SELECT X FROM ZELNA.V2",
         {},
         "ORA-01731: circular view definition encountered"},
        {"SELECT X FROM ZELNA.V2", {}, "X:N\n1"},
        {std::string("INSERT INTO ZELNA.T VALUES (1, 'a") + '\0' + "b')",
         {},
         "ORA-00911: invalid character"},
        {"SELECT ZELNA.PKG_TESTE.SEM_MEMORIA A FROM DUAL", {}, outOfMemory},
        {"INSERT INTO ZELNA.T (ID) VALUES (ZELNA.PKG_TESTE.SEM_MEMORIA)", {}, outOfMemory},
        {"BEGIN INSERT INTO ZELNA.T (ID) VALUES (1); ZELNA.PKG_TESTE.GUARDA_SEM_MEMORIA; END;",
         {},
         outOfMemory},
        {"SELECT ID FROM ZELNA.T A, ZELNA.T B", {}, "ORA-00918: column ambiguously defined"},
        {"SELECT ID FROM ZELNA.T WHERE COUNT(*) > 1",
         {},
         "ORA-00934: group function is not allowed here"},
        {"SELECT 1 A FROM DUAL UNION SELECT 1, 2 FROM DUAL",
         {},
         "ORA-01789: query block has incorrect number of result columns"},
        {"CREATE TABLE ZELNA.T (ID NUMBER)",
         {},
         "ORA-00955: name is already used by an existing object"},
        {"DROP INDEX ZELNA.NADA", {}, "ORA-01418: specified index does not exist"},
        {"SELECT COUNT(*) N FROM ZELNA.T", {}, "N:N\n0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(render(session, c.sql, c.binds), c.expected) << c.sql.substr(0, 80);
}

}  // namespace
}  // namespace ora::testing
