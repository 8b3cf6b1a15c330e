// Dropping a table that other tables' foreign keys reference: refused while they do, even with
// no child rows, or with CASCADE CONSTRAINTS the keys go and the children keep their rows and
// every other rule, in every session, in a data file the stock tools still check. A table that
// references itself keeps its children's parents as another table does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/platform/oracle/fixture.h"

namespace ora::testing {
namespace {

// A parent with a row, a child of each kind of key and a table that references itself.
void createTables(Session& session) {
    for (const char* sql : {
             "CREATE TABLE ZELNA.PAI (ID NUMBER PRIMARY KEY)",
             "CREATE TABLE ZELNA.OUTRO (ID NUMBER PRIMARY KEY)",
             "CREATE TABLE ZELNA_PEC.FILHO (ID NUMBER PRIMARY KEY, PAI NUMBER CONSTRAINT "
             "FK_FILHO_PAI REFERENCES ZELNA.PAI ON DELETE CASCADE, OUTRO NUMBER CONSTRAINT "
             "FK_FILHO_OUTRO REFERENCES ZELNA.OUTRO, CONSTRAINT CK_FILHO CHECK (ID > 0))",
             "CREATE TABLE ZELNA.NETO (ID NUMBER, PAI NUMBER, CONSTRAINT FK_NETO FOREIGN KEY "
             "(PAI) REFERENCES ZELNA.PAI (ID))",
             "CREATE TABLE ZELNA.ARVORE (ID NUMBER PRIMARY KEY, ACIMA NUMBER REFERENCES "
             "ZELNA.ARVORE)",
             "INSERT INTO ZELNA.PAI VALUES (1)",
             "INSERT INTO ZELNA.OUTRO VALUES (1)",
         })
        session.execute(sql);
}

TEST(ForeignKeys, AReferencedParentIsNotDroppedEvenWithoutChildRows) {
    auto installation = Installation::inMemory();
    Session session(installation);
    createTables(session);
    const char* const referenced =
        "ORA-02449: unique/primary keys in table referenced by foreign keys";
    runInOrder(session, {
                            {"DROP TABLE ZELNA.PAI", referenced},
                            {"DROP TABLE ZELNA.PAI PURGE", referenced},
                            {"SELECT ID FROM ZELNA.PAI", "ID:N\n1"},
                            {"INSERT INTO ZELNA_PEC.FILHO VALUES (1, 1, 1)", "rows:1"},
                            {"INSERT INTO ZELNA.NETO VALUES (1, 2)",
                             "ORA-02291: integrity constraint (ZELNA.FK_NETO) violated - parent "
                             "key not found"},
                            // a table's reference to itself does not hold it
                            {"DROP TABLE ZELNA.ARVORE", "rows:0"},
                            {"DROP TABLE ZELNA.NADA", "ORA-00942: table or view does not exist"},
                        });
}

TEST(ForeignKeys, DroppingWithCascadeConstraintsTakesOutOnlyTheKeysToTheParent) {
    char name[] = "/tmp/zelna-foreign-keys-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    const std::string directory = name;
    {
        auto installation = Installation::create(directory);
        Session session(installation);
        Session other(installation);
        createTables(session);
        session.execute("INSERT INTO ZELNA_PEC.FILHO VALUES (1, 1, 1)");
        session.execute("INSERT INTO ZELNA.NETO VALUES (1, 1)");
        // The other session knows the tables as they were.
        EXPECT_EQ(render(other, "SELECT COUNT(*) N FROM ZELNA_PEC.FILHO"), "N:N\n1");
        runInOrder(
            session,
            {
                {"DROP TABLE ZELNA.PAI CASCADE CONSTRAINTS", "rows:0"},
                {"SELECT ID FROM ZELNA.PAI", "ORA-00942: table or view does not exist"},
                // the child rows stay, though the key deleted its rows with the parent's
                {"SELECT ID, PAI, OUTRO FROM ZELNA_PEC.FILHO", "ID:N|PAI:N|OUTRO:N\n1|1|1"},
                {"SELECT ID, PAI FROM ZELNA.NETO", "ID:N|PAI:N\n1|1"},
                {"INSERT INTO ZELNA_PEC.FILHO VALUES (2, 99, 1)", "rows:1"},
                {"INSERT INTO ZELNA.NETO VALUES (2, 99)", "rows:1"},
                {"INSERT INTO ZELNA_PEC.FILHO VALUES (3, 99, 9)",
                 "ORA-02291: integrity constraint (ZELNA_PEC.FK_FILHO_OUTRO) violated - parent "
                 "key not found"},
                {"INSERT INTO ZELNA_PEC.FILHO VALUES (-3, 99, 1)",
                 "ORA-02290: check constraint (ZELNA_PEC.CK_FILHO) violated"},
                {"DELETE FROM ZELNA_PEC.FILHO WHERE ID = 1", "rows:1"},
                {"DELETE FROM ZELNA.OUTRO",
                 "ORA-02292: integrity constraint (ZELNA_PEC.FK_FILHO_OUTRO) violated - child "
                 "record found"},
                {"CREATE TABLE ZELNA.PAI (ID NUMBER PRIMARY KEY)", "rows:0"},
                {"INSERT INTO ZELNA.NETO VALUES (3, 99)", "rows:1"},
            });
        runInOrder(other, {
                              {"INSERT INTO ZELNA_PEC.FILHO VALUES (4, 77, 1)", "rows:1"},
                              {"SELECT COUNT(*) N FROM ZELNA_PEC.FILHO", "N:N\n2"},
                          });
    }
    EXPECT_EQ(stockFindings(directory + "/zelna.db"), std::vector<std::string>{"ok"});
    std::filesystem::remove_all(directory);
}

// A table that references itself, by one column or by several: a row may be its own parent, a
// child needs its parent, and a parent is neither deleted nor given another key while a child
// references it, unless the same statement takes the child with it.
TEST(ForeignKeys, ATableThatReferencesItselfKeepsItsChildrensParents) {
    auto installation = Installation::inMemory();
    Session session(installation);
    const char* const parentNotFound =
        "ORA-02291: integrity constraint (ZELNA.FK_RAMO) violated - parent key not found";
    const char* const childFound =
        "ORA-02292: integrity constraint (ZELNA.FK_RAMO) violated - child record found";
    runInOrder(
        session,
        {
            {"CREATE TABLE ZELNA.RAMO (ID NUMBER PRIMARY KEY, ACIMA NUMBER CONSTRAINT FK_RAMO "
             "REFERENCES ZELNA.RAMO)",
             "rows:0"},
            {"INSERT INTO ZELNA.RAMO VALUES (1, NULL)", "rows:1"},
            {"INSERT INTO ZELNA.RAMO VALUES (2, 1)", "rows:1"},
            {"INSERT INTO ZELNA.RAMO VALUES (3, 3)", "rows:1"},
            {"INSERT INTO ZELNA.RAMO VALUES (4, 9)", parentNotFound},
            {"UPDATE ZELNA.RAMO SET ACIMA = 9 WHERE ID = 2", parentNotFound},
            {"DELETE FROM ZELNA.RAMO WHERE ID = 1", childFound},
            {"UPDATE ZELNA.RAMO SET ID = 10 WHERE ID = 1", childFound},
            {"UPDATE ZELNA.RAMO SET ID = ID + 1", childFound},
            {"UPDATE ZELNA.RAMO SET ID = ID + 10, ACIMA = ACIMA + 10", "rows:3"},
            {"DELETE FROM ZELNA.RAMO WHERE ID = 13", "rows:1"},
            {"DELETE FROM ZELNA.RAMO", "rows:2"},
            {"CREATE TABLE ZELNA.GALHO (A NUMBER, B NUMBER, PA NUMBER, PB NUMBER, CONSTRAINT "
             "PK_GALHO PRIMARY KEY (A, B), CONSTRAINT FK_GALHO FOREIGN KEY (PA, PB) REFERENCES "
             "ZELNA.GALHO)",
             "rows:0"},
            {"INSERT INTO ZELNA.GALHO VALUES (1, 1, NULL, NULL)", "rows:1"},
            {"INSERT INTO ZELNA.GALHO VALUES (1, 2, 1, 1)", "rows:1"},
            {"INSERT INTO ZELNA.GALHO VALUES (2, 2, 2, 2)", "rows:1"},
            {"INSERT INTO ZELNA.GALHO VALUES (1, 4, 1, NULL)", "rows:1"},
            {"INSERT INTO ZELNA.GALHO VALUES (1, 3, 1, 9)",
             "ORA-02291: integrity constraint (ZELNA.FK_GALHO) violated - parent key not found"},
            {"UPDATE ZELNA.GALHO SET B = 5 WHERE A = 1 AND B = 1",
             "ORA-02292: integrity constraint (ZELNA.FK_GALHO) violated - child record found"},
            {"DELETE FROM ZELNA.GALHO WHERE A = 1 AND B = 1",
             "ORA-02292: integrity constraint (ZELNA.FK_GALHO) violated - child record found"},
        });
    EXPECT_EQ(render(session, "SELECT COUNT(*) N FROM ZELNA.GALHO"), "N:N\n4");
}

}  // namespace
}  // namespace ora::testing
