// Everyday mistakes in statements get Oracle's own error, never an internal one, and store
// nothing: columns an INSERT names wrongly or gives the wrong number of values, a LIKE escape
// that escapes nothing, too many select items, a view that reaches itself, a NUL byte in the text,
// a lack of memory inside a function, a column of two tables named alone, an aggregate in WHERE,
// compound queries of unlike widths, a name already taken, and an index that does not exist;
// ORDER BY positions past the select list, tables defined with a column twice, two primary keys
// or a default that names a column, a view where a table is meant and the other way round, a
// subquery of two columns, joins and calls beyond the engine's bounds, and a quoted name of a
// table or column that is one only in another case.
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
        {"SELECT ID FROM ZELNA.T WHERE ROW_NUMBER() OVER (ORDER BY ID) < 2",
         {},
         "ORA-30483: window  functions are not allowed here"},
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

// "item, item, ..." `count` times, a "#" in each item its number.
std::string listOf(const std::string& item, int count) {
    std::string list;
    for (int i = 0; i < count; ++i) {
        std::string numbered = item;
        if (const std::size_t at = numbered.find('#'); at != std::string::npos)
            numbered.replace(at, 1, std::to_string(i));
        list += (i ? ", " : "") + numbered;
    }
    return list;
}

TEST(EverydayErrors, MistakesOfStructureAndQueriesGetOraclesCodes) {
    auto installation = Installation::inMemory();
    installation->registerFunction("ZELNA.PKG_TESTE.CONTA",
                                   [](Session&, const std::vector<Value>& arguments) -> Value {
                                       return static_cast<double>(arguments.size());
                                   });
    installation->registerProcedure("ZELNA.PKG_TESTE.GUARDA",
                                    [](Session&, const std::vector<Value>&) { return Value(); });
    Session session(installation);
    session.execute("CREATE TABLE ZELNA.T (ID NUMBER PRIMARY KEY, NOME VARCHAR2(10))");
    session.execute("INSERT INTO ZELNA.T VALUES (1, 'a')");
    session.execute("CREATE VIEW ZELNA.V AS SELECT ID, NOME FROM ZELNA.T");
    const char* const position =
        "ORA-01785: ORDER BY item must be the number of a SELECT-list item";
    const char* const throughView = "ORA-01732: data manipulation operation not legal on this view";
    const char* const noSuchTable = "ORA-00942: table or view does not exist";
    const char* const tooManyArguments = "ORA-00939: too many arguments for function";
    const struct {
        std::string sql;
        const char* expected;
    } cases[] = {
        {"SELECT ID FROM ZELNA.T ORDER BY 5", position},
        {"SELECT ID FROM ZELNA.T ORDER BY 0", position},
        {"SELECT ID FROM ZELNA.T ORDER BY -1", position},
        {"SELECT * FROM ZELNA.T ORDER BY 3", position},
        {"SELECT ID FROM ZELNA.T UNION SELECT 2 FROM DUAL ORDER BY 2", position},
        {"SELECT * FROM ZELNA.T ORDER BY 2 DESC, 1", "ID:N|NOME:T\n1|'a'"},
        {"SELECT ID, COUNT(*) OVER (ORDER BY 5) N FROM ZELNA.T", "ID:N|N:N\n1|1"},
        {"CREATE TABLE ZELNA.U (A NUMBER, B NUMBER, A VARCHAR2(2))",
         "ORA-00957: duplicate column name"},
        {"CREATE TABLE ZELNA.U (A NUMBER PRIMARY KEY, B NUMBER PRIMARY KEY)",
         "ORA-02260: table can have only one primary key"},
        {"CREATE TABLE ZELNA.U (A NUMBER PRIMARY KEY, B NUMBER, UNIQUE (A))",
         "ORA-02261: such unique or primary key already exists in the table"},
        {"CREATE TABLE ZELNA.U (A NUMBER, CONSTRAINT C1 CHECK (A > 0), CONSTRAINT C1 CHECK (A < "
         "9))",
         "ORA-02264: name already used by an existing constraint"},
        {"CREATE TABLE ZELNA.U (A NUMBER, B NUMBER DEFAULT A)",
         "ORA-00984: column not allowed here"},
        {"CREATE TABLE ZELNA.U (A NUMBER, B NUMBER DEFAULT NADA + 1)",
         "ORA-00984: column not allowed here"},
        {"CREATE TABLE ZELNA.U (A NUMBER DEFAULT (SELECT 1 FROM DUAL))",
         "ORA-22818: subquery expressions not allowed here"},
        {"CREATE TABLE ZELNA.U (A NUMBER CHECK (A IN (SELECT ID FROM ZELNA.T)))",
         "ORA-02251: subquery not allowed here"},
        {"CREATE TABLE ZELNA.U (A NUMBER, PRIMARY KEY (NADA))",
         "ORA-00904: \"NADA\": invalid identifier"},
        {"CREATE TABLE ZELNA.U (" + listOf("C# NUMBER", 1001) + ")",
         "ORA-01792: maximum number of columns in a table or view is 1000"},
        {"CREATE TABLE ZELNA.U (A NUMBER(1e30))",
         "ORA-01727: numeric precision specifier is out of range (1 to 38)"},
        {"CREATE TABLE ZELNA.U (A NUMBER(5, -1e30))",
         "ORA-01728: numeric scale specifier is out of range (-84 to 127)"},
        {"CREATE TABLE ZELNA.U (A NUMBER(5.5))", "ORA-02017: integer value required"},
        {"CREATE TABLE ZELNA.U (A VARCHAR2(1e30))",
         "ORA-00910: specified length too long for its datatype"},
        {"SELECT CAST(1 AS NUMBER(1e30)) N FROM DUAL",
         "ORA-01727: numeric precision specifier is out of range (1 to 38)"},
        {"SELECT COUNT(*) N FROM ZELNA.U", noSuchTable},
        {"DROP TABLE ZELNA.V", noSuchTable},
        {"DROP VIEW ZELNA.T", noSuchTable},
        {"CREATE INDEX ZELNA.IX_V ON ZELNA.V (ID)", "ORA-01702: a view is not appropriate here"},
        {"INSERT INTO ZELNA.V VALUES (2, 'b')", throughView},
        {"INSERT INTO ZELNA.V (ID) SELECT 3 FROM DUAL", throughView},
        {"UPDATE ZELNA.V SET NOME = 'c'", throughView},
        {"DELETE FROM ZELNA.V", throughView},
        {"SELECT ID FROM ZELNA.T WHERE ID IN (SELECT ID, NOME FROM ZELNA.T)",
         "ORA-00913: too many values"},
        {"SELECT ID FROM ZELNA.T WHERE ID NOT IN (SELECT ID, 1 FROM DUAL, ZELNA.T)",
         "ORA-00913: too many values"},
        {"SELECT 1 A FROM DUAL WHERE 1 = ANY (SELECT 1 FROM DUAL)",
         "ORA-03001: unimplemented feature: ANY comparison"},
        {"SELECT 1 A FROM DUAL WHERE 1 > ALL (1, 2)",
         "ORA-03001: unimplemented feature: ALL comparison"},
        {"SELECT COUNT(*) N FROM " + listOf("DUAL D#", 70),
         "ORA-03001: unimplemented feature: a join of more than 64 tables"},
        {"SELECT COUNT(*) N FROM " + listOf("DUAL D#", 64), "N:N\n1"},
        {"SELECT ZELNA.PKG_TESTE.CONTA(" + listOf("1", 10000) + ") N FROM DUAL", tooManyArguments},
        {"SELECT ZELNA.PKG_TESTE.CONTA(" + listOf("1", 126) + ") N FROM DUAL", "N:N\n126"},
        {"BEGIN ZELNA.PKG_TESTE.GUARDA(" + listOf("1", 10000) + "); END;", tooManyArguments},
        {"BEGIN ZELNA.PKG_TESTE.GUARDA(" + listOf(":A", 127) + "); END;", tooManyArguments},
        {"SELECT GREATEST(" + listOf("1", 10000) + ") N FROM DUAL", tooManyArguments},
        // a quoted name is exact, where the storage engine would take one of another case
        {"SELECT \"id\" FROM ZELNA.T", "ORA-00904: \"id\": invalid identifier"},
        {"SELECT T.\"nome\" FROM ZELNA.T", "ORA-00904: \"T\".\"nome\": invalid identifier"},
        {"SELECT \"t\".ID FROM ZELNA.T", "ORA-00904: \"t\".\"ID\": invalid identifier"},
        {"SELECT ID FROM ZELNA.T ORDER BY \"nome\"", "ORA-00904: \"nome\": invalid identifier"},
        {"UPDATE ZELNA.T SET \"nome\" = 'b'", "ORA-00904: \"nome\": invalid identifier"},
        {"SELECT COUNT(*) N FROM \"ZELNA\".\"t\"", noSuchTable},
        {"SELECT COUNT(*) N FROM \"zelna\".T", noSuchTable},
        {"DELETE FROM \"ZELNA\".\"t\"", noSuchTable},
        {"DROP TABLE \"ZELNA\".\"t\"", noSuchTable},
        {"CREATE INDEX ZELNA.IX_T ON ZELNA.T (NOME)", "rows:0"},
        {"DROP INDEX \"ZELNA\".\"ix_t\"", "ORA-01418: specified index does not exist"},
        {"CREATE INDEX ZELNA.IX_T ON ZELNA.T (NOME)",
         "ORA-00955: name is already used by an existing object"},
        {"CREATE TABLE ZELNA.U (\"a\" NUMBER, \"A\" NUMBER)", "ORA-00957: duplicate column name"},
        {"CREATE TABLE \"ZELNA\".\"t\" (A NUMBER)",
         "ORA-00955: name is already used by an existing object"},
        {"SELECT ID, NOME FROM ZELNA.V", "ID:N|NOME:T\n1|'a'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(render(session, c.sql, {{"A", 1}}), c.expected) << c.sql.substr(0, 80);
}

}  // namespace
}  // namespace ora::testing
