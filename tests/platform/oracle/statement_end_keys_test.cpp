// Unique and primary keys checked when an UPDATE ends, as Oracle checks them, not row by row: a
// statement that moves keys past one another (a shift, a reversal) succeeds, one whose end holds
// two rows alike is refused and changes nothing, and the rows keep their children, checks and
// foreign keys. The values an UPDATE stores are those of the rows as it found them, a subquery
// of its own table's too.
#include <gtest/gtest.h>

#include <string>

#include "tests/platform/oracle/fixture.h"

namespace ora::testing {
namespace {

class StatementEndKeys : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* sql : {
                 "CREATE TABLE ZELNA_PEC.ETAPA (ID NUMBER(4) NOT NULL PRIMARY KEY, ORDEM "
                 "NUMBER(4) NOT NULL CONSTRAINT UK_ETAPA_ORDEM UNIQUE, GRUPO NUMBER(4), "
                 "NOME VARCHAR2(10), CONSTRAINT UK_ETAPA_GRUPO UNIQUE (GRUPO, NOME), "
                 "CONSTRAINT CK_ETAPA_ORDEM CHECK (ORDEM < 100), CONSTRAINT CK_ETAPA_NOME CHECK "
                 "(UPPER(NOME) = NOME))",
                 "CREATE UNIQUE INDEX ZELNA_PEC.UK_ETAPA_NOME ON ZELNA_PEC.ETAPA (UPPER(NOME))",
                 // Children that go with their parent, and children that keep it.
                 "CREATE TABLE ZELNA_PEC.ETAPA_NOTA (ID NUMBER(4) PRIMARY KEY, ID_ETAPA "
                 "NUMBER(4) CONSTRAINT FK_NOTA_ETAPA REFERENCES ZELNA_PEC.ETAPA (ID) ON DELETE "
                 "CASCADE)",
                 "CREATE TABLE ZELNA_PEC.ETAPA_USO (ID NUMBER(4) PRIMARY KEY, ORDEM NUMBER(4) "
                 "CONSTRAINT FK_USO_ETAPA REFERENCES ZELNA_PEC.ETAPA (ORDEM))",
                 "INSERT INTO ZELNA_PEC.ETAPA VALUES (1, 1, 1, 'A')",
                 "INSERT INTO ZELNA_PEC.ETAPA VALUES (2, 2, 1, 'B')",
                 "INSERT INTO ZELNA_PEC.ETAPA VALUES (3, 3, 2, 'C')",
             })
            session.execute(sql);
    }

    // The rows of ZELNA_PEC.ETAPA in the order of their ids, as "ID|ORDEM|GRUPO|NOME" lines.
    std::string rows() {
        return render(session, "SELECT ID, ORDEM, GRUPO, NOME FROM ZELNA_PEC.ETAPA ORDER BY ID")
            .substr(std::string("ID:N|ORDEM:N|GRUPO:N|NOME:T\n").size());
    }

    std::shared_ptr<Installation> installation = Installation::inMemory();
    Session session{installation};
};

const char* const kUnchanged = "1|1|1|'A'\n2|2|1|'B'\n3|3|2|'C'";

TEST_F(StatementEndKeys, AnUpdateIsCheckedWhenItEnds) {
    const struct {
        const char* statement;
        const char* outcome;
        const char* rows;
    } cases[] = {
        {"UPDATE ZELNA_PEC.ETAPA SET ORDEM = ORDEM + 1", "rows:3",
         "1|2|1|'A'\n2|3|1|'B'\n3|4|2|'C'"},
        {"UPDATE ZELNA_PEC.ETAPA SET ID = ID + 1", "rows:3", "2|1|1|'A'\n3|2|1|'B'\n4|3|2|'C'"},
        {"UPDATE ZELNA_PEC.ETAPA SET ORDEM = 4 - ORDEM", "rows:3",
         "1|3|1|'A'\n2|2|1|'B'\n3|1|2|'C'"},
        {"UPDATE ZELNA_PEC.ETAPA SET ORDEM = 3 - ORDEM, ID = 3 - ID WHERE GRUPO = 1", "rows:2",
         "1|1|1|'B'\n2|2|1|'A'\n3|3|2|'C'"},
        {"UPDATE ZELNA_PEC.ETAPA SET NOME = DECODE(NOME, 'A', 'B', 'A') WHERE GRUPO = 1", "rows:2",
         "1|1|1|'B'\n2|2|1|'A'\n3|3|2|'C'"},
        // The values are those of the rows as the statement began.
        {"UPDATE ZELNA_PEC.ETAPA E SET ORDEM = (SELECT MAX(ORDEM) FROM ZELNA_PEC.ETAPA) + 1 - "
         "E.ORDEM",
         "rows:3", "1|3|1|'A'\n2|2|1|'B'\n3|1|2|'C'"},
        // a subquery of each row, which the rows changed before it do not change, on a key or
        // on another column
        {"UPDATE ZELNA_PEC.ETAPA E SET GRUPO = (SELECT SUM(GRUPO) FROM ZELNA_PEC.ETAPA F WHERE "
         "F.ID <= E.ID)",
         "rows:3", "1|1|1|'A'\n2|2|2|'B'\n3|3|4|'C'"},
        {"UPDATE ZELNA_PEC.ETAPA E SET ORDEM = NVL((SELECT MIN(ORDEM) FROM ZELNA_PEC.ETAPA F "
         "WHERE F.ORDEM > E.ORDEM), 1)",
         "rows:3", "1|2|1|'A'\n2|3|1|'B'\n3|1|2|'C'"},
        {"UPDATE ZELNA_PEC.ETAPA E SET ORDEM = (SELECT MIN(ORDEM) FROM ZELNA_PEC.ETAPA F WHERE "
         "F.ORDEM > E.ORDEM) WHERE ID < 3",
         "ORA-00001: unique constraint (ZELNA_PEC.UK_ETAPA_ORDEM) violated", kUnchanged},
        // The statement's end holds two rows alike: refused, and nothing of it stays.
        {"UPDATE ZELNA_PEC.ETAPA SET ORDEM = ORDEM + 1 WHERE ID < 3",
         "ORA-00001: unique constraint (ZELNA_PEC.UK_ETAPA_ORDEM) violated", kUnchanged},
        {"UPDATE ZELNA_PEC.ETAPA SET ORDEM = 5",
         "ORA-00001: unique constraint (ZELNA_PEC.UK_ETAPA_ORDEM) violated", kUnchanged},
        {"UPDATE ZELNA_PEC.ETAPA SET ID = 3 - ID, ORDEM = 3 WHERE ID < 3",
         "ORA-00001: unique constraint (ZELNA_PEC.UK_ETAPA_ORDEM) violated", kUnchanged},
        // The other rules of the rows hold at the end.
        {"UPDATE ZELNA_PEC.ETAPA SET ID = ID + 1, ORDEM = ORDEM * 40",
         "ORA-02290: check constraint (ZELNA_PEC.CK_ETAPA_ORDEM) violated", kUnchanged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statement);
        session.beginTransaction();
        EXPECT_EQ(render(session, c.statement), c.outcome);
        EXPECT_EQ(rows(), c.rows);
        session.rollback();
    }
}

// Children that go with their parent stay with it, whichever of its keys move; a statement that
// leaves a child without its parent is refused.
TEST_F(StatementEndKeys, ChildrenKeepTheirParents) {
    for (const char* sql : {"INSERT INTO ZELNA_PEC.ETAPA_NOTA VALUES (1, 1)",
                            "INSERT INTO ZELNA_PEC.ETAPA_NOTA VALUES (2, 3)",
                            "INSERT INTO ZELNA_PEC.ETAPA_USO VALUES (1, 3)"})
        session.execute(sql);
    const std::string childFound = "ORA-02292: integrity constraint (ZELNA_PEC.";
    const struct {
        const char* statement;
        std::string outcome;
    } cases[] = {
        {"UPDATE ZELNA_PEC.ETAPA SET ORDEM = ORDEM + 1", "rows:3"},
        {"UPDATE ZELNA_PEC.ETAPA SET ORDEM = 4 - ORDEM", "rows:3"},
        {"UPDATE ZELNA_PEC.ETAPA SET ID = 4 - ID", "rows:3"},
        {"UPDATE ZELNA_PEC.ETAPA SET ORDEM = ORDEM * 2",
         childFound + "FK_USO_ETAPA) violated - child record found"},
        {"UPDATE ZELNA_PEC.ETAPA SET ID = ID + 1",
         childFound + "FK_NOTA_ETAPA) violated - child record found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statement);
        session.beginTransaction();
        EXPECT_EQ(render(session, c.statement), c.outcome);
        EXPECT_EQ(render(session, "SELECT ID, ID_ETAPA FROM ZELNA_PEC.ETAPA_NOTA ORDER BY ID"),
                  "ID:N|ID_ETAPA:N\n1|1\n2|3");
        EXPECT_EQ(render(session, "SELECT ORDEM FROM ZELNA_PEC.ETAPA_USO"), "ORDEM:N\n3");
        session.rollback();
    }
}

// In a block and in the client's transaction alike; a failure undoes the whole block.
TEST_F(StatementEndKeys, BlocksAndTransactionsKeepTheirUnits) {
    const char* moved = "2|2|1|'A'\n3|4|1|'B'\n4|6|2|'C'";
    EXPECT_EQ(render(session,
                     "BEGIN UPDATE ZELNA_PEC.ETAPA SET ID = ID + 1; UPDATE ZELNA_PEC.ETAPA SET "
                     "ORDEM = ORDEM * 2; END;"),
              "rows:0");
    EXPECT_EQ(rows(), moved);
    EXPECT_EQ(render(session,
                     "BEGIN UPDATE ZELNA_PEC.ETAPA SET ORDEM = ORDEM / 2; UPDATE ZELNA_PEC.ETAPA "
                     "SET ORDEM = 1; END;"),
              "ORA-00001: unique constraint (ZELNA_PEC.UK_ETAPA_ORDEM) violated");
    EXPECT_EQ(rows(), moved);
    session.beginTransaction();
    EXPECT_EQ(render(session, "UPDATE ZELNA_PEC.ETAPA SET ID = ID - 1"), "rows:3");
    EXPECT_EQ(render(session, "UPDATE ZELNA_PEC.ETAPA SET ORDEM = 10 - ORDEM WHERE ID > 1"),
              "rows:2");
    EXPECT_EQ(rows(), "1|2|1|'A'\n2|6|1|'B'\n3|4|2|'C'");
    session.rollback();
    EXPECT_EQ(rows(), moved);
}

}  // namespace
}  // namespace ora::testing
