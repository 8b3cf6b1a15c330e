// The engine's bounds: statements nested too deep, or chained beyond what the storage engine takes,
// are refused with an ORA error before they can exhaust a stack, and long chains run; prepared
// statements stay within the size of a session's cache; dates stay within Oracle's years 1 to
// 9999.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>

#include "tests/platform/oracle/fixture.h"

namespace ora::testing {
namespace {

std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

TEST(Limits, DeepOrLongStatementsAreRefusedAndShallowerOnesRun) {
    auto installation = Installation::inMemory();
    Session session(installation);
    const int n = 20000;
    const std::string tooDeep[] = {
        "SELECT " + repeated("(", n) + "1" + repeated(")", n) + " A FROM DUAL",
        "SELECT " + repeated("NVL(", n) + "1" + repeated(", 2)", n) + " A FROM DUAL",
        "SELECT " + repeated("CASE WHEN 1 = 1 THEN ", n) + "1" + repeated(" END", n) +
            " A FROM DUAL",
        "SELECT " + repeated("(SELECT ", n) + "1" + repeated(" FROM DUAL)", n) + " A FROM DUAL",
        "SELECT * FROM " + repeated("(SELECT * FROM ", n) + "DUAL" + repeated(")", n),
        repeated("BEGIN ", n) + "NULL;" + repeated(" END;", n),
        "SELECT 1" + repeated(" + 1", n) + " A FROM DUAL",
        // Each constant of the chain is pushed on into DUAL's query, one condition after another.
        "SELECT 1 A FROM DUAL WHERE 1 = 1" + repeated(" AND 1 = 1", n),
        "SELECT 1 A FROM DUAL WHERE " + repeated("NOT ", n) + "1 = 1",
        "SELECT " + repeated("- ", n) + "1 A FROM DUAL",
        "SELECT 1 A FROM DUAL" + repeated(" UNION ALL SELECT 1 FROM DUAL", n),
        // Within the parser's bound, beyond what the storage engine's parser takes.
        "SELECT " + repeated("NVL(2, ", 100) + "1" + repeated(")", 100) + " A FROM DUAL",
    };
    for (const std::string& sql : tooDeep) {
        SCOPED_TRACE(sql.substr(0, 60));
        EXPECT_EQ(render(session, sql).rfind("ORA-03095: expression level is too deep", 0), 0u)
            << render(session, sql).substr(0, 200);
    }
    const struct {
        std::string sql;
        const char* expected;
    } within[] = {
        {"SELECT " + repeated("(", 50) + "1" + repeated(")", 50) + " A FROM DUAL", "A:N\n1"},
        {"SELECT COUNT(*) N FROM DUAL WHERE 1 = 1" + repeated(" AND 1 = 1", 200) +
             repeated(" OR 1 = 2", 40),
         "N:N\n1"},
        {repeated("BEGIN ", 10) + "NULL;" + repeated(" END;", 10), "rows:0"},
    };
    for (const auto& c : within)
        EXPECT_EQ(render(session, c.sql), c.expected) << c.sql.substr(0, 60);
}

// The terms of a chain of operators are side by side: a long chain is no deep one.
TEST(Limits, LongChainsOfOperatorsRun) {
    auto installation = Installation::inMemory();
    Session session(installation);
    std::string list = "0";
    for (int i = 1; i < 1000; ++i)
        list += ", " + std::to_string(i);
    const struct {
        std::string sql;
        const char* expected;
    } cases[] = {
        {"SELECT 1" + repeated(" + 1", 299) + " A FROM DUAL", "A:N\n300"},
        {"SELECT 0.5" + repeated(" - 1 + 1.1", 150) + " A FROM DUAL", "A:N\n15.5"},
        {"SELECT 3" + repeated(" * 2", 150) + repeated(" / 2", 150) + " A FROM DUAL", "A:N\n3"},
        {"SELECT LENGTH('x'" + repeated(" || 'yz'", 299) + ") A FROM DUAL", "A:N\n599"},
        {"SELECT 'n' || 1" + repeated(" + 1", 200) + repeated(" || 'x'", 200) + " A FROM DUAL",
         "ORA-01722: invalid number"},
        {"SELECT TO_CHAR(TO_DATE('01/01/2024', 'DD/MM/YYYY')" + repeated(" + 2 - 1", 150) +
             ", 'DD/MM/YYYY') A FROM DUAL",
         "A:T\n'30/05/2024'"},
        {"SELECT COUNT(*) N FROM DUAL WHERE 1 = 2" + repeated(" OR 1 = 2", 149) +
             repeated(" OR 1 = 1 AND 2 = 2", 150),
         "N:N\n1"},
        {"SELECT COUNT(*) N FROM DUAL WHERE 999 IN (" + list + ") AND 1000 NOT IN (" + list + ")",
         "N:N\n1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(render(session, c.sql), c.expected) << c.sql.substr(0, 60);
}

// Conditions chained by AND or OR by the ten thousand run, wherever a condition goes, and find
// what each term says.
TEST(Limits, ChainsOfThousandsOfConditionsRun) {
    auto installation = Installation::inMemory();
    Session session(installation);
    session.execute("CREATE TABLE ZELNA.T (ID NUMBER(10), GRUPO NUMBER(4))");
    for (int id = 1; id <= 5; ++id)
        session.execute("INSERT INTO ZELNA.T VALUES (:ID, :GRUPO)",
                        {{"ID", id}, {"GRUPO", id % 2}});
    const int n = 5000;
    const struct {
        std::string sql;
        const char* expected;
    } cases[] = {
        {"SELECT COUNT(*) N FROM ZELNA.T WHERE ID = 2" + repeated(" OR ID = 0", n) + " OR ID = 4",
         "N:N\n2"},
        {"SELECT COUNT(*) N FROM ZELNA.T WHERE ID > 1" + repeated(" AND ID <> 0", n) +
             " AND GRUPO = 1",
         "N:N\n2"},
        {"SELECT COUNT(*) N FROM ZELNA.T WHERE ID = 0" + repeated(" OR ID = 0 AND GRUPO = 1", n) +
             " OR ID = 5 AND GRUPO = 1",
         "N:N\n1"},
        {"SELECT COUNT(*) N FROM ZELNA.T WHERE NOT (ID = 1" + repeated(" OR ID = 0", n) + ")",
         "N:N\n4"},
        {"SELECT SUM(CASE WHEN ID = 1" + repeated(" OR ID = 0", n) +
             " THEN 1 ELSE 0 END) N FROM "
             "ZELNA.T",
         "N:N\n1"},
        {"SELECT COUNT(*) N FROM DUAL WHERE 1 = 2" + repeated(" OR 1 = 2", n) + " OR 1 = 1",
         "N:N\n1"},
        {"SELECT COUNT(*) N FROM ZELNA.T WHERE ID IN (SELECT ID FROM ZELNA.T WHERE ID > 3" +
             repeated(" AND ID <> 0", n) + ")",
         "N:N\n2"},
        {"UPDATE ZELNA.T SET GRUPO = 7 WHERE ID = 3" + repeated(" OR ID = 0", n), "rows:1"},
        {"DELETE FROM ZELNA.T WHERE GRUPO = 7" + repeated(" AND ID > 0", n), "rows:1"},
        {"SELECT COUNT(*) N FROM ZELNA.T", "N:N\n4"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(render(session, c.sql), c.expected) << c.sql.substr(0, 60);
}

// The storage engine's memory for a session's prepared statements stays within the size of its
// statement cache, however long a block or however many texts the session runs, each statement
// doing its work.
TEST(Limits, PreparedStatementsStayWithinTheCachesSize) {
    auto installation = Installation::inMemory();
    Session session(installation);
    session.execute(
        "CREATE TABLE ZELNA.T (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(40), VALOR NUMBER(10,2))");
    const int n = 8000;
    std::string inserts = "BEGIN\n", updates = "BEGIN\n";
    for (int id = 1; id <= n; ++id) {
        const std::string key = std::to_string(id);
        inserts += "INSERT INTO ZELNA.T (ID, NOME, VALOR) VALUES (" + key + ", 'Nome " + key +
                   "', " + key + ".5);\n";
        updates += "UPDATE ZELNA.T SET VALOR = VALOR + 1 WHERE ID = " + key + ";\n";
    }
    inserts += "END;";
    updates += "END;";
    sqlite3_int64 before = 0, highest = 0;
    sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &before, &highest, 1);
    session.execute(inserts);
    session.execute(updates);
    session.execute(updates);
    for (int id = 1; id <= 800; ++id) {
        std::string query = "SELECT ID";
        for (int column = 1; column <= 40; ++column)
            query += ", VALOR + " + std::to_string(column) + " V" + std::to_string(column);
        const std::string key = std::to_string(id);
        const std::string result = render(session, query + " FROM ZELNA.T WHERE ID = " + key);
        EXPECT_NE(result.find("\n" + key + "|"), std::string::npos) << result.substr(0, 80);
    }
    sqlite3_int64 now = 0;
    sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &now, &highest, 0);
    EXPECT_LT(highest - before, sqlite3_int64{24} << 20);
    EXPECT_EQ(render(session, "SELECT SUM(VALOR) S, COUNT(*) N FROM ZELNA.T"),
              "S:N|N:N\n32024000|8000");
}

TEST(Limits, DatesAreMadeWithinOraclesRangeOnly) {
    auto installation = Installation::inMemory();
    Session session(installation);
    session.execute("CREATE TABLE ZELNA.D (DIA DATE)");
    const char* const refused =
        "ORA-01841: (full) year must be between -4713 and +9999, and not be 0";
    const struct {
        const char* sql;
        Binds binds;
        const char* expected;
    } cases[] = {
        {"SELECT TO_CHAR(ADD_MONTHS(TO_DATE('15/03/2024', 'DD/MM/YYYY'), -24267), 'DD/MM/YYYY') A, "
         "TO_CHAR(ADD_MONTHS(TO_DATE('31/01/2024', 'DD/MM/YYYY'), -1), 'DD/MM/YYYY') B FROM DUAL",
         {},
         "A:T|B:T\n'15/12/0001'|'31/12/2023'"},
        {"SELECT ADD_MONTHS(TO_DATE('15/03/2024', 'DD/MM/YYYY'), -30001) A FROM DUAL", {}, refused},
        {"SELECT ADD_MONTHS(SYSDATE, 1e300) A FROM DUAL", {}, refused},
        {"SELECT ADD_MONTHS(SYSDATE, -1e300) A FROM DUAL", {}, refused},
        {"SELECT TO_DATE('31/12/9999 23:59:59', 'DD/MM/YYYY HH24:MI:SS') + 1 / 86400 A FROM DUAL",
         {},
         refused},
        {"SELECT TO_DATE('01/01/0001', 'DD/MM/YYYY') - 1 A FROM DUAL", {}, refused},
        {"SELECT TO_CHAR(SYSDATE + 1e12, 'DD/MM/YYYY') A FROM DUAL", {}, refused},
        {"SELECT LAST_DAY(:D) A FROM DUAL", {{"D", Date{1e300}}}, refused},
        {"INSERT INTO ZELNA.D VALUES (:D)", {{"D", Date{-1e7}}}, refused},
        // A bound date counts to its nearest second: 01/01/0001 00:00:00 is -693593 days, and
        // 31/12/9999 23:59:59 a second short of 2958466.
        {"INSERT INTO ZELNA.D VALUES (:D)", {{"D", Date{-693593}}}, "rows:1"},
        {"INSERT INTO ZELNA.D VALUES (:D)", {{"D", Date{-693593 - 0.4 / 86400}}}, "rows:1"},
        {"INSERT INTO ZELNA.D VALUES (:D)", {{"D", Date{-693593 - 0.6 / 86400}}}, refused},
        {"INSERT INTO ZELNA.D VALUES (:D)", {{"D", Date{2958465.5}}}, "rows:1"},
        {"INSERT INTO ZELNA.D VALUES (:D)", {{"D", Date{2958466 - 0.6 / 86400}}}, "rows:1"},
        {"INSERT INTO ZELNA.D VALUES (:D)", {{"D", Date{2958466 - 0.4 / 86400}}}, refused},
        {"SELECT TO_CHAR(MIN(DIA), 'DD/MM/YYYY HH24:MI:SS') A, "
         "TO_CHAR(MAX(DIA), 'DD/MM/YYYY HH24:MI:SS') B, COUNT(*) N FROM ZELNA.D",
         {},
         "A:T|B:T|N:N\n'01/01/0001 00:00:00'|'31/12/9999 23:59:59'|4"},
        {"DELETE FROM ZELNA.D", {}, "rows:4"},
        {"SELECT TO_CHAR(MAX(DIA)) A FROM ZELNA.D", {}, "A:T\n<null>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(render(session, c.sql, c.binds), c.expected) << c.sql;
}

}  // namespace
}  // namespace ora::testing
