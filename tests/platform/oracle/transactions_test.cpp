// The client engine's transaction rule on two sessions of one installation: each statement commits
// by itself unless a transaction was begun; a block is one statement, and COMMIT inside it commits
// the open transaction; a failing statement undoes only itself.
#include <gtest/gtest.h>

#include <functional>

#include "platform/oracle/calendar.h"
#include "tests/platform/oracle/fixture.h"

namespace ora::testing {
namespace {

class Transactions : public ::testing::Test {
  protected:
    void SetUp() override {
        installation = Installation::inMemory();
        registerRoutines(*installation);
        writer = std::make_unique<Session>(installation);
        reader = std::make_unique<Session>(installation);
        writer->execute("CREATE TABLE ZELNA.A (ID NUMBER PRIMARY KEY)");
        writer->execute("CREATE TABLE ZELNA_FIN.B (ID NUMBER PRIMARY KEY)");
    }

    // The rows another session sees, as "A:1,2 B:3".
    std::string seen() {
        std::string out;
        for (const char* table : {"ZELNA.A", "ZELNA_FIN.B"}) {
            out += std::string(out.empty() ? "" : " ") + (table[6] == 'A' ? "A:" : "B:");
            auto cursor = reader->execute(std::string("SELECT ID FROM ") + table + " ORDER BY ID");
            std::string ids;
            while (cursor->next()) {
                if (!ids.empty())
                    ids += ',';
                ids += std::to_string(static_cast<int>(cursor->value(0).number()));
            }
            out += ids;
        }
        return out;
    }

    std::shared_ptr<Installation> installation;
    std::unique_ptr<Session> writer, reader;
};

TEST_F(Transactions, EachStatementCommitsUnlessATransactionWasBegun) {
    writer->execute("INSERT INTO ZELNA.A VALUES (1)");
    EXPECT_EQ(seen(), "A:1 B:");
    writer->beginTransaction();
    writer->execute("INSERT INTO ZELNA.A VALUES (2)");
    writer->execute("INSERT INTO ZELNA_FIN.B VALUES (3)");
    EXPECT_TRUE(writer->inTransaction());
    EXPECT_EQ(seen(), "A:1 B:");
    EXPECT_THROW(writer->execute("INSERT INTO ZELNA.A VALUES (1)"), Error);  // undoes itself only
    writer->commit();
    EXPECT_FALSE(writer->inTransaction());
    EXPECT_EQ(seen(), "A:1,2 B:3");
    writer->beginTransaction();
    writer->execute("DELETE ZELNA.A");
    writer->rollback();
    EXPECT_EQ(seen(), "A:1,2 B:3");
}

TEST_F(Transactions, BlocksAreOneStatementAndTheirCommitCommitsTheOpenTransaction) {
    struct Step {
        bool begin;
        const char* block;
        const char* error;  // empty when the block succeeds
        const char* seenAfter;
    };
    const Step steps[] = {
        {false, "BEGIN INSERT INTO ZELNA.A VALUES (1); INSERT INTO ZELNA_FIN.B VALUES (1); END;",
         "", "A:1 B:1"},
        {false, "BEGIN INSERT INTO ZELNA.A VALUES (2); ZELNA.PKG_ZELNA.BLOQUEIA; END;",
         "ORA-20001: Empresa bloqueada", "A:1 B:1"},
        {false,
         "BEGIN INSERT INTO ZELNA.A VALUES (3); COMMIT; INSERT INTO ZELNA.A VALUES (4); "
         "ZELNA.PKG_ZELNA.BLOQUEIA; END;",
         "ORA-20001: Empresa bloqueada", "A:1,3 B:1"},
        {true, "BEGIN INSERT INTO ZELNA_FIN.B VALUES (5); END;", "", "A:1,3 B:1"},
        {false, "BEGIN\n  INSERT INTO ZELNA.A VALUES (6);\n  COMMIT;\nEND;", "", "A:1,3,6 B:1,5"},
        {false,
         "BEGIN INSERT INTO ZELNA.A VALUES (7); ROLLBACK; INSERT INTO ZELNA.A VALUES (8); END;", "",
         "A:1,3,6 B:1,5"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.block);
        if (step.begin)
            writer->beginTransaction();
        std::string error;
        try {
            writer->execute(step.block);
        } catch (const Error& e) {
            error = e.what();
        }
        EXPECT_EQ(error, step.error);
        EXPECT_EQ(seen(), step.seenAfter);
    }
    // The client's transaction goes on after the block's commit and holds the last block's row.
    EXPECT_TRUE(writer->inTransaction());
    writer->commit();
    EXPECT_EQ(seen(), "A:1,3,6,8 B:1,5");
}

TEST_F(Transactions, DdlCommitsTheWorkBeforeItAndTheTransactionGoesOnWhetherOrNotItFails) {
    writer->execute("CREATE SEQUENCE ZELNA.SQ_USADA");
    for (const char* ddl : {"CREATE SEQUENCE ZELNA.SQ_USADA", "CREATE TABLE ZELNA.C (ID NUMBER)"}) {
        SCOPED_TRACE(ddl);
        writer->execute("DELETE FROM ZELNA.A");
        writer->beginTransaction();
        writer->execute("INSERT INTO ZELNA.A VALUES (1)");
        render(*writer, ddl);
        writer->execute("INSERT INTO ZELNA.A VALUES (2)");
        EXPECT_TRUE(writer->inTransaction());
        EXPECT_EQ(seen(), "A:1 B:");
        writer->rollback();
        EXPECT_EQ(seen(), "A:1 B:");
    }
}

TEST_F(Transactions, ARoutineCannotEndItsCallersTransaction) {
    const struct {
        const char* name;
        std::function<void(Session&)> work;
    } routines[] = {
        {"commit", [](Session& s) { s.commit(); }},
        {"rollback", [](Session& s) { s.rollback(); }},
        {"begin", [](Session& s) { s.beginTransaction(); }},
        {"COMMIT", [](Session& s) { s.execute("COMMIT"); }},
        {"block's COMMIT", [](Session& s) { s.execute("BEGIN COMMIT; END;"); }},
        {"DDL", [](Session& s) { s.execute("CREATE TABLE ZELNA.C (ID NUMBER)"); }},
    };
    for (const auto& routine : routines) {
        SCOPED_TRACE(routine.name);
        installation->registerProcedure("ZELNA.ENCERRA",
                                        [&routine](Session& s, const std::vector<Value>&) {
                                            routine.work(s);
                                            return Value();
                                        });
        EXPECT_EQ(render(*writer, "BEGIN INSERT INTO ZELNA.A VALUES (1); ZELNA.ENCERRA; END;"),
                  "ORA-14552: cannot perform a DDL, commit or rollback inside a query or DML");
        EXPECT_EQ(seen(), "A: B:");
        EXPECT_FALSE(writer->inTransaction());
    }
}

TEST_F(Transactions, SequencesGiveValuesOutsideTransactionsAndCurrvalPerSession) {
    writer->execute("CREATE SEQUENCE ZELNA.SQ_A START WITH 5 INCREMENT BY 10");
    const char* next = "SELECT ZELNA.SQ_A.NEXTVAL V FROM DUAL";
    const char* current = "SELECT ZELNA.SQ_A.CURRVAL V FROM DUAL";
    EXPECT_EQ(render(*reader, current),
              "ORA-08002: sequence SQ_A.CURRVAL is not yet defined in this session");
    writer->beginTransaction();
    EXPECT_EQ(render(*writer, next), "V:N\n5");
    writer->rollback();  // a sequence value is never given back
    EXPECT_EQ(render(*reader, next), "V:N\n15");
    EXPECT_EQ(render(*writer, current), "V:N\n5");
    EXPECT_EQ(render(*reader, current), "V:N\n15");
}

TEST_F(Transactions, SysdateFollowsTheInstallationClockOffset) {
    installation->setClockOffset(1.5);
    auto cursor = reader->execute("SELECT SYSDATE - 1.5 AGORA, TRUNC(SYSDATE) DIA FROM DUAL");
    ASSERT_TRUE(cursor->next());
    EXPECT_EQ(cursor->columns()[1].kind, Kind::Date);
    EXPECT_NEAR(cursor->value(0).date().days, localNow(), 2.0 / 86400);
}

}  // namespace
}  // namespace ora::testing
