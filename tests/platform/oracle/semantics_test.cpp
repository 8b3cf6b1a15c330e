// Oracle's refusals and row semantics that SQLite would not give by itself: a scalar subquery of
// several rows, a column neither grouped nor aggregated, NEXTVAL once per row and only where
// Oracle draws it, exact decimal sums, numbers stored rounded to their column's scale.
#include <gtest/gtest.h>

#include <limits>

#include "tests/platform/oracle/fixture.h"

namespace ora::testing {
namespace {

struct Case {
    const char* sql;
    const char* expected;
};

class Semantics : public ::testing::Test {
  protected:
    void SetUp() override { createSchema(session); }

    void runInOrder(const std::vector<Case>& cases) {
        for (const Case& c : cases)
            EXPECT_EQ(render(session, c.sql), c.expected) << c.sql;
    }

    std::shared_ptr<Installation> installation = Installation::inMemory();
    Session session{installation};
};

TEST_F(Semantics, AScalarSubqueryOfSeveralRowsIsRefused) {
    const char* tooMany = "ORA-01427: single-row subquery returns more than one row";
    runInOrder({
        {"SELECT (SELECT NUMERO FROM ZELNA_PEC.BOLETIM_ABATE WHERE CODIGO_EMPRESA = 1) N "
         "FROM DUAL",
         tooMany},
        {"SELECT 1 A FROM DUAL WHERE 7 = (SELECT NUMERO FROM ZELNA_PEC.BOLETIM_ABATE)", tooMany},
        {"SELECT E.CODIGO_EMPRESA, (SELECT B.NUMERO FROM ZELNA_PEC.BOLETIM_ABATE B WHERE "
         "B.CODIGO_EMPRESA = E.CODIGO_EMPRESA) N FROM ZELNA_FIS.EMPRESA E",
         tooMany},
        {"SELECT (SELECT 1 FROM DUAL UNION ALL SELECT 2 FROM DUAL) N FROM DUAL", tooMany},
        {"UPDATE ZELNA_PEC.BOLETIM_ABATE SET NUMERO = (SELECT NUMERO FROM "
         "ZELNA_PEC.BOLETIM_ABATE WHERE CODIGO_EMPRESA = 1) WHERE ID_BOLETIM_ABATE = 4",
         tooMany},
        {"INSERT INTO ZELNA_PEC.GRUPO_ESPECIE VALUES ((SELECT ID_GRUPO_ESPECIE + 10 FROM "
         "ZELNA_PEC.GRUPO_ESPECIE), 'X')",
         tooMany},
        {"SELECT NUMERO FROM ZELNA_PEC.BOLETIM_ABATE WHERE ID_BOLETIM_ABATE = 4", "NUMERO:N\n1"},
        {"SELECT COUNT(*) N FROM ZELNA_PEC.GRUPO_ESPECIE", "N:N\n2"},
        // one row or none is the value or null; the subquery's kind is kept
        {"SELECT E.CODIGO_EMPRESA, (SELECT B.DATA FROM ZELNA_PEC.BOLETIM_ABATE B WHERE "
         "B.CODIGO_EMPRESA = E.CODIGO_EMPRESA) D, (SELECT NUMERO FROM ZELNA_PEC.BOLETIM_ABATE "
         "WHERE ID_BOLETIM_ABATE = 99) N, (SELECT MAX(NUMERO) FROM ZELNA_PEC.BOLETIM_ABATE) M "
         "FROM ZELNA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = 2",
         "CODIGO_EMPRESA:N|D:D|N:N|M:N\n2|2024-01-05 18:00:00|<null>|9"},
        {"SELECT (SELECT CODIGO_EMPRESA, NUMERO FROM ZELNA_PEC.BOLETIM_ABATE WHERE "
         "ID_BOLETIM_ABATE = 1) N FROM DUAL",
         "ORA-00913: too many values"},
    });
}

TEST_F(Semantics, AColumnNeitherGroupedNorAggregatedIsRefused) {
    const char* notGrouped = "ORA-00979: not a GROUP BY expression";
    runInOrder({
        {"SELECT CODIGO_EMPRESA, NUMERO, COUNT(*) N FROM ZELNA_PEC.BOLETIM_ABATE GROUP BY "
         "CODIGO_EMPRESA",
         notGrouped},
        {"SELECT CODIGO_EMPRESA, COUNT(*) N FROM ZELNA_PEC.BOLETIM_ABATE GROUP BY "
         "CODIGO_EMPRESA ORDER BY NUMERO",
         notGrouped},
        {"SELECT CODIGO_EMPRESA FROM ZELNA_PEC.BOLETIM_ABATE GROUP BY CODIGO_EMPRESA HAVING "
         "NUMERO > 1",
         notGrouped},
        {"SELECT DATA FROM ZELNA_PEC.BOLETIM_ABATE GROUP BY TRUNC(DATA)", notGrouped},
        {"SELECT CODIGO_EMPRESA, ROW_NUMBER() OVER (ORDER BY NUMERO) R FROM "
         "ZELNA_PEC.BOLETIM_ABATE GROUP BY CODIGO_EMPRESA",
         notGrouped},
        {"SELECT COUNT(*) N FROM (SELECT NUMERO, COUNT(*) C FROM ZELNA_PEC.BOLETIM_ABATE "
         "GROUP BY ANO)",
         notGrouped},
        {"SELECT NUMERO, COUNT(*) N FROM ZELNA_PEC.BOLETIM_ABATE",
         "ORA-00937: not a single-group group function"},
        // grouped expressions, aggregates, constants, binds, aliases and outer columns
        {"SELECT B.CODIGO_EMPRESA, TRUNC(DATA) D, 'x' K, COUNT(*) N, NVL(SUM(QUANTIDADE), 0) "
         "+ B.CODIGO_EMPRESA * 10 S, SUM(COUNT(*)) OVER () T FROM ZELNA_PEC.BOLETIM_ABATE B "
         "WHERE ANO = 2024 GROUP BY CODIGO_EMPRESA, TRUNC(B.DATA) HAVING COUNT(*) > 0 AND "
         "B.CODIGO_EMPRESA < 9 ORDER BY CODIGO_EMPRESA, D, COUNT(*)",
         "CODIGO_EMPRESA:N|D:D|K:T|N:N|S:N|T:N\n"
         "1|2024-01-05 00:00:00|'x'|2|24.5|4\n"
         "1|2024-01-06 00:00:00|'x'|1|10|4\n"
         "2|2024-01-05 00:00:00|'x'|1|22|4"},
        {"SELECT E.RAZAO_SOCIAL, (SELECT E.UF || COUNT(*) FROM ZELNA_PEC.BOLETIM_ABATE B "
         "WHERE B.CODIGO_EMPRESA = E.CODIGO_EMPRESA) N FROM ZELNA_FIS.EMPRESA E ORDER BY "
         "E.CODIGO_EMPRESA",
         "RAZAO_SOCIAL:T|N:T\n'Frigorífico Ipê'|'SP3'\n'Matadouro Sul'|'MS1'"},
        {"SELECT MAX(NUMERO) M, COUNT(DISTINCT ANO) A FROM ZELNA_PEC.BOLETIM_ABATE",
         "M:N|A:N\n9|1"},
    });
}

TEST_F(Semantics, NextvalGivesOneValueARow) {
    session.execute("CREATE SEQUENCE ZELNA_PEC.SQ_OUTRA START WITH 100");
    runInOrder({
        {"SELECT ZELNA_PEC.SQ_BOLETIM_ABATE.NEXTVAL A, ZELNA_PEC.SQ_BOLETIM_ABATE.NEXTVAL B "
         "FROM DUAL",
         "A:N|B:N\n10|10"},
        {"SELECT ZELNA_PEC.SQ_BOLETIM_ABATE.NEXTVAL A, ZELNA_PEC.SQ_BOLETIM_ABATE.NEXTVAL B "
         "FROM DUAL",
         "A:N|B:N\n15|15"},
        {"SELECT ZELNA_PEC.SQ_BOLETIM_ABATE.NEXTVAL A, ZELNA_PEC.SQ_OUTRA.NEXTVAL O, "
         "ZELNA_PEC.SQ_BOLETIM_ABATE.NEXTVAL + 1 B FROM ZELNA_FIS.EMPRESA",
         "A:N|O:N|B:N\n20|100|21\n25|101|26"},
        {"INSERT INTO ZELNA_PEC.GRUPO_ESPECIE VALUES (ZELNA_PEC.SQ_BOLETIM_ABATE.NEXTVAL, 'G' "
         "|| ZELNA_PEC.SQ_BOLETIM_ABATE.NEXTVAL)",
         "rows:1"},
        {"INSERT INTO ZELNA_PEC.GRUPO_ESPECIE SELECT ZELNA_PEC.SQ_BOLETIM_ABATE.NEXTVAL, 'E' "
         "|| ZELNA_PEC.SQ_BOLETIM_ABATE.NEXTVAL FROM ZELNA_FIS.EMPRESA",
         "rows:2"},
        {"UPDATE ZELNA_PEC.GRUPO_ESPECIE SET ID_GRUPO_ESPECIE = "
         "ZELNA_PEC.SQ_BOLETIM_ABATE.NEXTVAL, DESCRICAO = DESCRICAO || '-' || "
         "ZELNA_PEC.SQ_BOLETIM_ABATE.NEXTVAL WHERE DESCRICAO LIKE 'E%'",
         "rows:2"},
        {"SELECT ID_GRUPO_ESPECIE, DESCRICAO FROM ZELNA_PEC.GRUPO_ESPECIE WHERE "
         "ID_GRUPO_ESPECIE > 2 ORDER BY 1",
         "ID_GRUPO_ESPECIE:N|DESCRICAO:T\n30|'G30'\n45|'E35-45'\n50|'E40-50'"},
        {"SELECT ZELNA_PEC.SQ_BOLETIM_ABATE.CURRVAL C FROM DUAL", "C:N\n50"},
        // a reference a row may skip never gives the previous row's value
        {"SELECT CASE WHEN CODIGO_EMPRESA = 1 THEN ZELNA_PEC.SQ_BOLETIM_ABATE.NEXTVAL END A, "
         "NVL2(NULLIF(CODIGO_EMPRESA, 1), ZELNA_PEC.SQ_BOLETIM_ABATE.NEXTVAL, NULL) B FROM "
         "(SELECT CODIGO_EMPRESA FROM ZELNA_FIS.EMPRESA ORDER BY CODIGO_EMPRESA)",
         "A:N|B:N\n55|<null>\n<null>|60"},
    });
}

// Where Oracle draws no sequence value the statement is refused before it runs: no value is drawn
// and nothing is stored; CURRVAL is refused in the same places, and both in the definitions the
// installation keeps (a check, a view).
TEST_F(Semantics, NextvalIsRefusedWhereOracleDrawsNone) {
    session.execute("CREATE SEQUENCE ZELNA_PEC.SQ_OUTRA START WITH 100");
    const std::string next = "ZELNA_PEC.SQ_OUTRA.NEXTVAL";
    const std::string current = "ZELNA_PEC.SQ_OUTRA.CURRVAL";
    const std::string refused[] = {
        "CREATE TABLE ZELNA_PEC.LOTE (ID NUMBER, CONSTRAINT CK_LOTE CHECK (ID < " + next + "))",
        "CREATE TABLE ZELNA_PEC.LOTE (ID NUMBER CHECK (ID <> " + current + "))",
        "CREATE VIEW ZELNA_PEC.V_LOTE AS SELECT " + next + " N FROM DUAL",
        "CREATE OR REPLACE VIEW ZELNA_PEC.V_LOTE AS SELECT " + current + " N FROM DUAL",
        "SELECT 1 N FROM DUAL WHERE " + current + " > 0",
        "SELECT DUMMY FROM DUAL ORDER BY " + current,
        "UPDATE ZELNA_PEC.GRUPO_ESPECIE SET DESCRICAO = 'D' WHERE ID_GRUPO_ESPECIE = " + current,
        "INSERT INTO ZELNA_PEC.GRUPO_ESPECIE SELECT " + next + ", 'A' FROM DUAL UNION ALL SELECT " +
            next + ", 'B' FROM DUAL",
        "SELECT 1 N FROM DUAL UNION SELECT " + next + " FROM DUAL",
        "SELECT " + next + " N FROM DUAL INTERSECT SELECT 100 FROM DUAL",
        "SELECT " + next + " N FROM DUAL MINUS SELECT 1 FROM DUAL",
        "SELECT (SELECT " + next + " FROM DUAL) N FROM DUAL",
        "SELECT 1 N FROM DUAL WHERE EXISTS (SELECT " + next + " FROM DUAL)",
        "SELECT 1 N FROM DUAL WHERE 100 IN (SELECT " + next + " FROM DUAL)",
        "SELECT * FROM (SELECT " + next + " N FROM DUAL)",
        "SELECT 1 N FROM DUAL WHERE " + next + " > 0",
        "SELECT 1 N FROM DUAL D JOIN DUAL E ON " + next + " > 0",
        "SELECT COUNT(*) N FROM DUAL GROUP BY " + next,
        "SELECT " + next + " N, COUNT(*) C FROM DUAL GROUP BY DUMMY",
        "SELECT COUNT(*) N FROM DUAL HAVING " + next + " > 0",
        "SELECT " + next + " N FROM DUAL ORDER BY 1",
        "SELECT DUMMY FROM DUAL ORDER BY " + next,
        "SELECT DISTINCT " + next + " N FROM DUAL",
        "INSERT INTO ZELNA_PEC.GRUPO_ESPECIE VALUES ((SELECT " + next + " FROM DUAL), 'C')",
        "UPDATE ZELNA_PEC.GRUPO_ESPECIE SET DESCRICAO = 'D' WHERE ID_GRUPO_ESPECIE < " + next,
        "UPDATE ZELNA_PEC.GRUPO_ESPECIE SET ID_GRUPO_ESPECIE = (SELECT " + next + " FROM DUAL)",
        "DELETE ZELNA_PEC.GRUPO_ESPECIE WHERE ID_GRUPO_ESPECIE < " + next,
    };
    for (const std::string& sql : refused)
        EXPECT_EQ(render(session, sql), "ORA-02287: sequence number not allowed here") << sql;
    runInOrder({
        {"SELECT ID_GRUPO_ESPECIE, DESCRICAO FROM ZELNA_PEC.GRUPO_ESPECIE ORDER BY 1",
         "ID_GRUPO_ESPECIE:N|DESCRICAO:T\n1|'BOVINOS'\n2|'BUBALINOS'"},
        {"SELECT COUNT(*) N FROM ZELNA_PEC.LOTE", "ORA-00942: table or view does not exist"},
        {"SELECT COUNT(*) N FROM ZELNA_PEC.V_LOTE", "ORA-00942: table or view does not exist"},
        {"SELECT ZELNA_PEC.SQ_OUTRA.NEXTVAL N FROM DUAL", "N:N\n100"},
        {"SELECT ZELNA_PEC.SQ_OUTRA.CURRVAL N FROM DUAL", "N:N\n100"},
    });
}

TEST_F(Semantics, SumsOfDecimalNumbersAreExactToTheirScale) {
    session.execute("CREATE TABLE ZELNA_PEC.DIGITO (D NUMBER(1))");
    for (int d = 0; d < 10; ++d)
        session.execute("INSERT INTO ZELNA_PEC.DIGITO VALUES (:D)", {{"D", d}});
    session.execute("CREATE TABLE ZELNA_PEC.LANCAMENTO (GRUPO NUMBER(2), VALOR NUMBER(14,2))");
    const char* fill =
        "INSERT INTO ZELNA_PEC.LANCAMENTO SELECT :GRUPO, :VALOR FROM ZELNA_PEC.DIGITO A, "
        "ZELNA_PEC.DIGITO B, ZELNA_PEC.DIGITO C, ZELNA_PEC.DIGITO D, ZELNA_PEC.DIGITO E";
    session.execute(fill, {{"GRUPO", 1}, {"VALOR", 0.01}});        // 100,000 of 0.01
    session.execute(fill, {{"GRUPO", 2}, {"VALOR", 1234567.89}});  // 100,000 of 1234567.89
    session.execute(fill, {{"GRUPO", 3}, {"VALOR", 0.07}});        // then minus as many
    session.execute(fill, {{"GRUPO", 3}, {"VALOR", -0.07}});
    runInOrder({
        {"SELECT GRUPO, TO_CHAR(SUM(VALOR)) S, TO_CHAR(AVG(VALOR)) A FROM "
         "ZELNA_PEC.LANCAMENTO GROUP BY GRUPO ORDER BY GRUPO",
         "GRUPO:N|S:T|A:T\n1|'1000'|'.01'\n2|'123456789000'|'1234567.89'\n3|'0'|'0'"},
        {"SELECT TO_CHAR(SUM(VALOR) - 1000) S FROM ZELNA_PEC.LANCAMENTO WHERE GRUPO = 1",
         "S:T\n'0'"},
        {"SELECT TO_CHAR(MAX(S)) S FROM (SELECT SUM(VALOR) OVER (ORDER BY ROWID) S FROM "
         "ZELNA_PEC.LANCAMENTO WHERE GRUPO = 1)",
         "S:T\n'1000'"},
        {"SELECT SUM(VALOR) S, AVG(VALOR) A FROM ZELNA_PEC.LANCAMENTO WHERE GRUPO = 9",
         "S:N|A:N\n<null>|<null>"},
        {"SELECT SUM(DISTINCT VALOR) S FROM ZELNA_PEC.LANCAMENTO WHERE GRUPO <> 3",
         "S:N\n1234567.9"},
    });
}

// A value that is a bind of its own is rounded as it is bound, one that shares its bind in the
// statement; both store what Oracle stores, or fail alike, in a block too.
TEST_F(Semantics, NumbersAreStoredRoundedToTheirColumnsScale) {
    session.execute("CREATE TABLE ZELNA_PEC.MEDIDA (ID NUMBER(4), V NUMBER(8,2), N NUMBER(3))");
    const char* tooLarge =
        "ORA-01438: value larger than specified precision allowed for this column";
    const struct {
        Value value;
        const char* expected;
    } cases[] = {
        {1.005, "V:N|N:N\n1.01|1"},
        {-2.675, "V:N|N:N\n-2.68|-3"},
        {999.5, tooLarge},
        {7, "V:N|N:N\n7|7"},
        {Value(), "V:N|N:N\n<null>|<null>"},
        {"12.345", "V:N|N:N\n12.35|12"},
        {999999.996, tooLarge},
        {-999999.995, tooLarge},
        {std::numeric_limits<double>::infinity(), "ORA-01426: numeric overflow"},
        {"abc", "ORA-01722: invalid number"},
    };
    const char* statements[] = {
        "INSERT INTO ZELNA_PEC.MEDIDA (ID, V, N) VALUES (:ID, :V, :N)",
        "INSERT INTO ZELNA_PEC.MEDIDA (ID, V, N) VALUES (:ID, :V, :V)",
        "BEGIN INSERT INTO ZELNA_PEC.MEDIDA (ID, V, N) VALUES (:ID, :V, :N); END;",
    };
    int id = 0;
    for (const auto& c : cases)
        for (const char* insert : statements) {
            const Binds binds{{"ID", ++id}, {"V", c.value}, {"N", c.value}};
            const std::string inserted = render(session, insert, binds);
            const std::string stored =
                inserted.rfind("ORA-", 0) == 0
                    ? inserted
                    : render(session, "SELECT V, N FROM ZELNA_PEC.MEDIDA WHERE ID = :ID",
                             {{"ID", id}});
            EXPECT_EQ(stored, c.expected) << insert << " with " << id;
        }
    EXPECT_EQ(render(session, "INSERT INTO ZELNA_PEC.MEDIDA (ID, V) VALUES (:ID, :V)",
                     {{"V", std::numeric_limits<double>::infinity()}}),
              "ORA-01008: not all variables bound");
}

// A text is stored whole, NULs and all, and fits its column by its characters.
TEST_F(Semantics, TextsAreStoredWholeWithinTheirColumnsLength) {
    session.execute("CREATE TABLE ZELNA_PEC.NOTA (ID NUMBER(4), T VARCHAR2(4))");
    const struct {
        std::string text;
        const char* expected;
    } cases[] = {
        {"ação", "N:N\n4"},
        {std::string("a\0b", 3), "N:N\n3"},
        {"abcde", "ORA-12899: value too large for column \"ZELNA_PEC\".\"NOTA\".\"T\""},
        {std::string("abc\0e", 5),
         "ORA-12899: value too large for column \"ZELNA_PEC\".\"NOTA\".\"T\""},
        {"açãoé", "ORA-12899: value too large for column \"ZELNA_PEC\".\"NOTA\".\"T\""},
    };
    int id = 0;
    for (const auto& c : cases) {
        const std::string inserted = render(session, "INSERT INTO ZELNA_PEC.NOTA VALUES (:ID, :T)",
                                            {{"ID", ++id}, {"T", c.text}});
        const std::string stored =
            inserted == "rows:1"
                ? render(session, "SELECT LENGTH(T) N FROM ZELNA_PEC.NOTA WHERE ID = :ID",
                         {{"ID", id}})
                : inserted;
        EXPECT_EQ(stored, c.expected) << id;
    }
}

}  // namespace
}  // namespace ora::testing
