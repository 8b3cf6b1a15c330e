// Anonymous blocks read and compiled statement by statement, then run statement by statement: none
// runs before the whole text is read, and the block stays all or nothing, nested blocks, a COMMIT
// or ROLLBACK inside and mistakes found late included; a block of a script or of a long text alike.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/oracle/fixture.h"

namespace ora::testing {
namespace {

class LongBlocks : public ::testing::Test {
  protected:
    void SetUp() override {
        session.execute("CREATE TABLE ZELNA.T (ID NUMBER(6) PRIMARY KEY)");
        // Counts its calls, so that the text a block is read from can tell what has run.
        installation->registerProcedure("ZELNA.CONTA", [this](Session&, const std::vector<Value>&) {
            ++calls;
            return Value();
        });
    }

    std::string rows() { return render(session, "SELECT ID FROM ZELNA.T ORDER BY ID").substr(4); }

    std::shared_ptr<Installation> installation = Installation::inMemory();
    Session session{installation};
    int calls = 0;
};

TEST_F(LongBlocks, ABlockIsAllOrNothingWhereverItsMistakeIs) {
    const std::string one = "INSERT INTO ZELNA.T VALUES (1)";
    const std::string two = "INSERT INTO ZELNA.T VALUES (2)";
    const struct {
        std::string block;
        const char* outcome;
        const char* rows;  // "ID" lines left
    } cases[] = {
        {"BEGIN " + one + "; BEGIN " + two + "; END; " + one + "; END;",
         "ORA-00001: unique constraint (ZELNA.SYS_C_T_1) violated", ""},
        {"BEGIN " + one + "; COMMIT; " + two + " AGORA; END;",
         "ORA-06550: line 1, column 78:\nPLS-00103: ';' expected", ""},
        {"BEGIN " + one + "; ROLLBACK; " + two + "; COMMIT; ZELNA.CONTA(1 2); END;",
         "ORA-00907: missing right parenthesis", ""},
        {"BEGIN " + one + "; END; " + two, "ORA-00933: SQL command not properly ended", ""},
        {"BEGIN " + one + ";", "ORA-06550: line 1, column 37:\nPLS-00103: END expected", ""},
        {"BEGIN " + one + " END;", "ORA-06550: line 1, column 38:\nPLS-00103: ';' expected", ""},
        {"DECLARE X NUMBER; BEGIN NULL; END;",
         "ORA-06550: line 1, column 1:\nPLS-00103: declarations are not supported", ""},
        {"BEGIN " + one + "; SELECT 1 FROM DUAL; END;",
         "ORA-06550: line 1, column 39:\nPLS-00428: an INTO clause is expected in this SELECT "
         "statement",
         ""},
        {"BEGIN\n  " + one + ";\n  BEGIN NULL; END;\nEND fim;\n", "rows:0", "\n1"},
        {"BEGIN " + one + "; ROLLBACK; " + two + "; END;", "rows:0", "\n2"},
        // The whole text is checked first, comments between the statements too.
        {"BEGIN\n  " + one +
             ";\n  -- fran\xE7"
             "a\nEND;",
         "ORA-29275: partial multibyte character at line 3, column 10", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.block);
        EXPECT_EQ(render(session, c.block), c.outcome);
        EXPECT_EQ(rows(), c.rows);
        session.execute("DELETE FROM ZELNA.T");
    }
}

// The block is compiled whole before it runs: the text a block is read from is read to its end
// before its first statement runs.
TEST_F(LongBlocks, NoStatementRunsBeforeTheWholeTextIsRead) {
    const int statements = 200;
    int handed = 0;
    const auto read = [&](std::string& text) {
        EXPECT_EQ(calls, 0);
        if (handed > statements + 1)
            return false;
        text += handed == 0 ? "BEGIN\n" : handed <= statements ? "  ZELNA.CONTA;\n" : "END;\n";
        ++handed;
        return true;
    };
    EXPECT_EQ(session.executeBlock(read)->rowsAffected(), 0);
    EXPECT_EQ(calls, statements);
}

// A long text, read where the caller holds it, and a script's block through the same reading.
TEST_F(LongBlocks, ALongBlockRunsWholeOrNotAtAll) {
    std::string block = "BEGIN\n";
    for (int id = 1; id <= 5000; ++id)
        block += "  INSERT INTO ZELNA.T VALUES (" + std::to_string(id) + ");\n";
    const std::string end = "  ZELNA.CONTA;\nEND;\n";
    EXPECT_EQ(render(session, block + "  INSERT INTO ZELNA.T VALUES (1);\n" + end),
              "ORA-00001: unique constraint (ZELNA.SYS_C_T_1) violated");
    EXPECT_EQ(rows(), "");
    EXPECT_EQ(render(session, block + end), "rows:0");
    EXPECT_EQ(render(session, "SELECT COUNT(*) N, SUM(ID) S FROM ZELNA.T"),
              "N:N|S:N\n5000|12502500");
    EXPECT_EQ(calls, 1);
}

// What follows a COMMIT is read and compiled before anything of the block runs, and runs after
// the COMMIT: more of it than the block runner holds in memory as well.
TEST_F(LongBlocks, WhatFollowsACommitIsCheckedWholeAndRunsInItsOrder) {
    const std::string head = "BEGIN\n  INSERT INTO ZELNA.T VALUES (1);\n  COMMIT;\n";
    std::string after;
    for (int id = 2; id <= 20001; ++id)
        after += "  INSERT INTO ZELNA.T VALUES (" + std::to_string(id) + ");\n";
    const struct {
        std::string end;  // after the inserts
        const char* outcome;
        const char* rows;  // count and sum of the rows left
    } cases[] = {
        {"  INSERT INTO ZELNA.T VALUES (1 2);\nEND;", "ORA-00907: missing right parenthesis",
         "0|<null>"},
        {"  ZELNA.NADA;\nEND;",
         "ORA-06550: line 20004, column 3:\nPLS-00201: identifier 'ZELNA.NADA' must be declared",
         "0|<null>"},
        {"  DELETE FROM ZELNA.NADA;\nEND;",
         "ORA-06550: line 20004, column 3:\nPL/SQL: ORA-00942: table or view does not exist",
         "0|<null>"},
        {"  ROLLBACK;\n  ZELNA.CONTA;\n  INSERT INTO ZELNA.T VALUES (2);\nEND;", "rows:0", "2|3"},
        {"  COMMIT;\n  ZELNA.CONTA;\nEND;", "rows:0", "20001|200030001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.end);
        EXPECT_EQ(render(session, head + after + c.end), c.outcome);
        const std::string left = render(session, "SELECT COUNT(*) N, SUM(ID) S FROM ZELNA.T");
        EXPECT_EQ(left.substr(left.find('\n') + 1), c.rows);
        session.execute("DELETE FROM ZELNA.T");
    }
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace ora::testing
