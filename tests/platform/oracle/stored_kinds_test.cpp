// A DATE stored into a NUMBER column and a number into a DATE column are refused, as Oracle
// converts neither: literals, expressions, the rows of a query and binds alike, by INSERT and
// UPDATE; the texts Oracle converts into either are still taken.
#include <gtest/gtest.h>

#include <string>

#include "tests/platform/oracle/fixture.h"

namespace ora::testing {
namespace {

const char* const kNumberGotDate = "ORA-00932: inconsistent datatypes: expected NUMBER got DATE";
const char* const kDateGotNumber = "ORA-00932: inconsistent datatypes: expected DATE got NUMBER";

class StoredKinds : public ::testing::Test {
  protected:
    void SetUp() override {
        session.execute(
            "CREATE TABLE ZELNA.K (ID NUMBER(4) PRIMARY KEY, N NUMBER, P NUMBER(10,2), D DATE, "
            "T VARCHAR2(30))");
        session.execute("INSERT INTO ZELNA.K (ID, N, D) VALUES (1, 2, DATE '2025-03-15')");
        session.execute("CREATE TABLE ZELNA.KD (ID NUMBER(4), D DATE)");
        session.execute("INSERT INTO ZELNA.KD VALUES (5, DATE '2025-03-20')");
    }

    std::string rows() {
        return render(session,
                      "SELECT ID, N, P, TO_CHAR(D, 'DD/MM/YYYY') D, T FROM ZELNA.K ORDER BY ID");
    }

    std::shared_ptr<Installation> installation = Installation::inMemory();
    Session session{installation};
};

TEST_F(StoredKinds, ADateIntoANumberColumnAndANumberIntoADateColumnAreRefused) {
    const std::string before = rows();
    const struct {
        const char* sql;
        Binds binds;
        std::string expected;
    } cases[] = {
        // literals and expressions of a kind known as the statement is read
        {"INSERT INTO ZELNA.K (ID, D) VALUES (2, 45000)", {}, kDateGotNumber},
        {"INSERT INTO ZELNA.K (ID, D) VALUES (2, -1.5)", {}, kDateGotNumber},
        {"INSERT INTO ZELNA.K (ID, N) VALUES (2, SYSDATE)", {}, kNumberGotDate},
        {"INSERT INTO ZELNA.K (ID, P) VALUES (2, DATE '2025-01-01')", {}, kNumberGotDate},
        {"INSERT INTO ZELNA.K VALUES (2, TRUNC(SYSDATE) - 1, NULL, NULL, NULL)",
         {},
         kNumberGotDate},
        {"INSERT INTO ZELNA.K (ID, N) VALUES (2, CASE WHEN 1 = 1 THEN SYSDATE END)",
         {},
         kNumberGotDate},
        {"INSERT INTO ZELNA.K (ID, D) VALUES (2, DATE '2025-03-16' - DATE '2025-03-01')",
         {},
         kDateGotNumber},
        {"UPDATE ZELNA.K SET N = SYSDATE", {}, kNumberGotDate},
        {"UPDATE ZELNA.K SET N = D + 1", {}, kNumberGotDate},
        {"UPDATE ZELNA.K SET D = SYSDATE - D", {}, kDateGotNumber},
        {"UPDATE ZELNA.K SET D = 45000 WHERE ID = 1", {}, kDateGotNumber},
        {"UPDATE ZELNA.K SET D = (SELECT MAX(N) FROM ZELNA.K)", {}, kDateGotNumber},
        // a block's statement is refused as the block is compiled
        {"BEGIN UPDATE ZELNA.K SET N = ADD_MONTHS(D, 1); END;",
         {},
         std::string("ORA-06550: line 1, column 7:\nPL/SQL: ") + kNumberGotDate},
        // the rows of a query, a star's columns among them
        {"INSERT INTO ZELNA.K (ID, N) SELECT 2, D FROM ZELNA.K", {}, kNumberGotDate},
        {"INSERT INTO ZELNA.K (ID, D) SELECT ID + 1, N FROM ZELNA.K", {}, kDateGotNumber},
        {"INSERT INTO ZELNA.K (ID, N) SELECT 2, MAX(D) FROM ZELNA.K", {}, kNumberGotDate},
        {"INSERT INTO ZELNA.K (ID, N) SELECT * FROM ZELNA.KD", {}, kNumberGotDate},
        {"INSERT INTO ZELNA.K (ID, D, N) SELECT KD.*, DATE '2025-01-01' FROM ZELNA.KD",
         {},
         kNumberGotDate},
        // binds, as the data-access layer binds numbers and dates
        {"INSERT INTO ZELNA.K (ID, D) VALUES (2, :V)", {{"V", 45000.0}}, kDateGotNumber},
        {"INSERT INTO ZELNA.K (ID, D) VALUES (2, :V)", {{"V", 45000}}, kDateGotNumber},
        {"INSERT INTO ZELNA.K (ID, N) VALUES (2, :V)", {{"V", Date{45000}}}, kNumberGotDate},
        {"INSERT INTO ZELNA.K (ID, P) VALUES (2, :V)", {{"V", Date{45000}}}, kNumberGotDate},
        {"INSERT INTO ZELNA.K (ID, N, D) VALUES (2, :V, :V)", {{"V", 7}}, kDateGotNumber},
        {"INSERT INTO ZELNA.K (ID, N) SELECT 2, :V FROM DUAL",
         {{"V", Date{45000}}},
         kNumberGotDate},
        {"UPDATE ZELNA.K SET N = :V", {{"V", Date{45000}}}, kNumberGotDate},
        {"UPDATE ZELNA.K SET D = :V WHERE D < :V", {{"V", 45000.5}}, kDateGotNumber},
        {"BEGIN INSERT INTO ZELNA.K (ID, D) VALUES (2, :V); END;", {{"V", 1}}, kDateGotNumber},
    };
    for (const auto& c : cases)
        EXPECT_EQ(render(session, c.sql, c.binds), c.expected) << c.sql;
    EXPECT_EQ(rows(), before);
}

TEST_F(StoredKinds, TextsAndValuesOfTheColumnsKindAreTaken) {
    const struct {
        const char* sql;
        Binds binds;
    } cases[] = {
        {"INSERT INTO ZELNA.K (ID, N, D, T) VALUES (2, DATE '2025-03-16' - DATE '2025-03-01', "
         "DATE '2025-03-15' + 1, DATE '2025-03-20')",
         {}},
        {"INSERT INTO ZELNA.K (ID, N, P, D) VALUES (3, '12.5', '7.125', '20/03/2025')", {}},
        {"INSERT INTO ZELNA.K (ID, N, P, D) VALUES (:ID, :N, :N, :D)",
         {{"ID", 4}, {"N", 7.5}, {"D", Date{45000}}}},
        {"INSERT INTO ZELNA.K (ID, D, N) SELECT KD.*, 7 FROM ZELNA.KD", {}},
        {"INSERT INTO ZELNA.K (ID, N, D) VALUES (6, :V, :V)", {{"V", Value()}}},
        {"UPDATE ZELNA.K SET N = D - DATE '2025-03-01', D = D + 1 WHERE ID = 1", {}},
        {"UPDATE ZELNA.K SET N = NVL(:X, 0), D = TRUNC(D) WHERE ID = 4", {{"X", Value()}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(render(session, c.sql, c.binds).rfind("rows:", 0), 0U) << c.sql;
    EXPECT_EQ(rows(),
              "ID:N|N:N|P:N|D:T|T:T\n"
              "1|14|<null>|'16/03/2025'|<null>\n"
              "2|15|<null>|'16/03/2025'|'20/03/2025'\n"
              "3|12.5|7.13|'20/03/2025'|<null>\n"
              "4|0|7.5|'15/03/2023'|<null>\n"
              "5|7|<null>|'20/03/2025'|<null>\n"
              "6|<null>|<null>|<null>|<null>");
}

// A default is checked as the table is made.
TEST_F(StoredKinds, ADefaultOfTheOtherKindIsRefusedWithItsTable) {
    EXPECT_EQ(render(session, "CREATE TABLE ZELNA.K2 (D DATE DEFAULT 0)"), kDateGotNumber);
    EXPECT_EQ(render(session, "CREATE TABLE ZELNA.K2 (N NUMBER(4) DEFAULT SYSDATE)"),
              kNumberGotDate);
    EXPECT_EQ(render(session, "ALTER TABLE ZELNA.K ADD (E DATE DEFAULT -1)"), kDateGotNumber);
    EXPECT_EQ(render(session,
                     "CREATE TABLE ZELNA.K2 (D DATE DEFAULT SYSDATE, N NUMBER DEFAULT "
                     "'12', E DATE DEFAULT '01/01/2025')"),
              "rows:0");
}

}  // namespace
}  // namespace ora::testing
