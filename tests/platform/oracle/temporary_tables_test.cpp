// Temporary tables: one shared definition, rows private to each session and kept across commits,
// gone with the session; the Oracle refusals for what such a table cannot have.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "tests/platform/oracle/fixture.h"

namespace ora::testing {
namespace {

const char* const kCreate =
    "CREATE GLOBAL TEMPORARY TABLE ZELNA_FIS.ERROS (ID NUMBER(4) NOT NULL, TEXTO VARCHAR2(10),"
    " CONSTRAINT PK_ERROS PRIMARY KEY (ID)) ON COMMIT PRESERVE ROWS";

class TemporaryTables : public ::testing::Test {
  protected:
    void SetUp() override {
        installation = Installation::inMemory();
        first = std::make_unique<Session>(installation);
        second = std::make_unique<Session>(installation, "OUTRO");
        first->execute(kCreate);
    }

    std::string rows(Session& session) {
        return render(session, "SELECT ID FROM ZELNA_FIS.ERROS ORDER BY ID");
    }

    std::shared_ptr<Installation> installation;
    std::unique_ptr<Session> first, second;
};

TEST_F(TemporaryTables, EachSessionSeesAndDeletesOnlyItsOwnRows) {
    first->execute("INSERT INTO ZELNA_FIS.ERROS VALUES (1, 'um')");
    first->execute("INSERT INTO ZELNA_FIS.ERROS VALUES (2, 'dois')");
    second->execute("INSERT INTO ZELNA_FIS.ERROS VALUES (1, 'outro')");  // no clash of keys
    EXPECT_EQ(rows(*first), "ID:N\n1\n2");
    EXPECT_EQ(rows(*second), "ID:N\n1");

    second->execute("BEGIN DELETE ZELNA_FIS.ERROS; END;");
    EXPECT_EQ(rows(*second), "ID:N");
    EXPECT_EQ(rows(*first), "ID:N\n1\n2");

    // Rows stay across commits; a rollback takes back only what it undoes.
    first->beginTransaction();
    first->execute("INSERT INTO ZELNA_FIS.ERROS VALUES (3, 'tres')");
    first->rollback();
    first->execute("COMMIT");
    EXPECT_EQ(rows(*first), "ID:N\n1\n2");
    EXPECT_EQ(render(*first, "INSERT INTO ZELNA_FIS.ERROS VALUES (1, 'de novo')"),
              "ORA-00001: unique constraint (ZELNA_FIS.PK_ERROS) violated");

    // A session's rows go with it; a session opened later starts empty.
    first.reset();
    Session later(installation);
    EXPECT_EQ(rows(later), "ID:N");
}

TEST_F(TemporaryTables, ASessionOpenedBeforeTheTableOrOnAnotherOpeningGetsItsOwnCopy) {
    Session before(installation);
    first->execute("DROP TABLE ZELNA_FIS.ERROS");
    EXPECT_EQ(rows(before), "ORA-00942: table or view does not exist");
    first->execute(kCreate);
    before.execute("INSERT INTO ZELNA_FIS.ERROS VALUES (7, 'antes')");
    EXPECT_EQ(rows(before), "ID:N\n7");
    EXPECT_EQ(rows(*first), "ID:N");

    const std::string directory =
        std::filesystem::temp_directory_path() / ("zelna-temporary-" + std::to_string(::getpid()));
    {
        auto created = Installation::create(directory);
        Session(created).execute(kCreate);
    }
    auto reopened = Installation::open(directory);
    Session a(reopened), b(reopened);
    a.execute("INSERT INTO ZELNA_FIS.ERROS VALUES (1, 'a')");
    EXPECT_EQ(rows(a), "ID:N\n1");
    EXPECT_EQ(rows(b), "ID:N");
    std::filesystem::remove_all(directory);
}

TEST_F(TemporaryTables, WhatATemporaryTableCannotHaveIsRefused) {
    struct Case {
        const char* statement;
        const char* error;
    };
    const Case cases[] = {
        {"CREATE GLOBAL TEMPORARY TABLE ZELNA.T (ID NUMBER) ON COMMIT DELETE ROWS",
         "ORA-14451: unsupported feature with temporary table"},
        {"CREATE GLOBAL TEMPORARY TABLE ZELNA.T (ID NUMBER)", "ORA-00905: missing keyword"},
        {"CREATE GLOBAL TEMPORARY INDEX ZELNA.IX ON ZELNA.T (ID)",
         "ORA-00901: invalid CREATE command"},
        {"CREATE GLOBAL TEMPORARY TABLE ZELNA.T (ID NUMBER, CONSTRAINT FK_T FOREIGN KEY (ID)"
         " REFERENCES ZELNA_FIS.ERROS (ID)) ON COMMIT PRESERVE ROWS",
         "ORA-14455: attempt to create referential integrity constraint on temporary table"},
        {"CREATE INDEX ZELNA_FIS.IX_ERROS ON ZELNA_FIS.ERROS (TEXTO)",
         "ORA-14451: unsupported feature with temporary table"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(render(*first, c.statement), c.error) << c.statement;
    EXPECT_EQ(render(*first, "SELECT COUNT(*) N FROM ZELNA.T"),
              "ORA-00942: table or view does not exist");
}

}  // namespace
}  // namespace ora::testing
