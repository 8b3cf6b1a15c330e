// ALTER TABLE as a shell user reaches for it: columns added with their defaults given to the rows
// the table holds, constraints added and refused while a row breaks them, and constraints dropped,
// those CREATE TABLE made among them; every session sees the new definition, a refused change
// leaves nothing, and the data file stays one the stock tools check; a primary key's columns take
// no null while it lasts, and a named NOT NULL until it is dropped by its name.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/oracle/sqlite_handles.h"
#include "tests/platform/oracle/fixture.h"
#include "tests/platform/oracle/stock_shell.h"

namespace ora::testing {
namespace {

class AlterTable : public ::testing::Test {
  protected:
    void SetUp() override {
        char name[] = "/tmp/zelna-alter-table-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        directory = name;
        installation = Installation::create(directory);
        session = std::make_unique<Session>(installation);
        other = std::make_unique<Session>(installation);
        createSchema(*session);
    }
    void TearDown() override {
        session.reset();
        other.reset();
        installation.reset();
        EXPECT_EQ(stockFindings(directory + "/zelna.db"), std::vector<std::string>{"ok"});
        std::filesystem::remove_all(directory);
    }

    std::string directory;
    std::shared_ptr<Installation> installation;
    std::unique_ptr<Session> session, other;
};

TEST_F(AlterTable, AddsColumnsWithTheirDefaultsInTheRowsItHolds) {
    // The other session knows the table as it was.
    EXPECT_EQ(render(*other, "SELECT COUNT(*) N FROM ZELNA_PEC.BOLETIM_ABATE"), "N:N\n4");
    runInOrder(
        *session,
        {
            {"ALTER TABLE ZELNA_PEC.BOLETIM_ABATE ADD (PESO NUMBER(7,2) DEFAULT 1.235, "
             "SITUACAO CHAR(1) DEFAULT 'A' NOT NULL CONSTRAINT CK_SITUACAO CHECK (SITUACAO IN "
             "('A', 'F')), NOTA VARCHAR2(5))",
             "rows:0"},
            {"SELECT ID_BOLETIM_ABATE, PESO, SITUACAO, NOTA FROM ZELNA_PEC.BOLETIM_ABATE WHERE "
             "ID_BOLETIM_ABATE < 3 ORDER BY 1",
             "ID_BOLETIM_ABATE:N|PESO:N|SITUACAO:T|NOTA:T\n1|1.24|'A'|<null>\n2|1.24|'A'|<null>"},
            {"ALTER TABLE ZELNA_PEC.BOLETIM_ABATE ADD CONFERIDO DATE DEFAULT SYSDATE", "rows:0"},
            {"SELECT COUNT(*) N FROM ZELNA_PEC.BOLETIM_ABATE WHERE CONFERIDO > SYSDATE - 1",
             "N:N\n4"},
            {"INSERT INTO ZELNA_PEC.BOLETIM_ABATE (ID_BOLETIM_ABATE, CODIGO_EMPRESA, DATA, "
             "SITUACAO, NOTA) VALUES (5, 1, SYSDATE, 'X', 'abc')",
             "ORA-02290: check constraint (ZELNA_PEC.CK_SITUACAO) violated"},
            {"UPDATE ZELNA_PEC.BOLETIM_ABATE SET NOTA = 'abcdef' WHERE ID_BOLETIM_ABATE = 1",
             "ORA-12899: value too large for column \"ZELNA_PEC\".\"BOLETIM_ABATE\".\"NOTA\""},
            // refused: a mandatory column without a default, a name the table has, a default its
            // rows break, and a column of a view or a temporary table
            {"ALTER TABLE ZELNA_PEC.BOLETIM_ABATE ADD LACRE NUMBER NOT NULL",
             "ORA-01758: table must be empty to add mandatory (NOT NULL) column"},
            {"ALTER TABLE ZELNA_PEC.BOLETIM_ABATE ADD (LACRE NUMBER, NUMERO NUMBER)",
             "ORA-01430: column being added already exists in table"},
            {"ALTER TABLE ZELNA_PEC.BOLETIM_ABATE ADD LACRE NUMBER(2) DEFAULT 100",
             "ORA-01438: value larger than specified precision allowed for this column"},
            {"ALTER TABLE ZELNA_PEC.BOLETIM_ABATE ADD (LACRE NUMBER DEFAULT 5 CHECK (LACRE < 3))",
             "ORA-02293: cannot validate (ZELNA_PEC.SYS_C_BOLETIM_ABATE_2) - check constraint "
             "violated"},
            {"ALTER TABLE ZELNA_PEC.BOLETIM_ABATE ADD (LACRE NUMBER DEFAULT NUMERO)",
             "ORA-00984: column not allowed here"},
            {"SELECT LACRE FROM ZELNA_PEC.BOLETIM_ABATE",
             "ORA-00904: \"LACRE\": invalid identifier"},
            {"CREATE VIEW ZELNA_PEC.V_BOLETIM AS SELECT NUMERO FROM ZELNA_PEC.BOLETIM_ABATE",
             "rows:0"},
            {"ALTER TABLE ZELNA_PEC.V_BOLETIM ADD LACRE NUMBER",
             "ORA-00942: table or view does not exist"},
            {"CREATE GLOBAL TEMPORARY TABLE ZELNA.TEMPORARIA (ID NUMBER) ON COMMIT PRESERVE ROWS",
             "rows:0"},
            {"ALTER TABLE ZELNA.TEMPORARIA ADD LACRE NUMBER",
             "ORA-14451: unsupported feature with temporary table"},
            {"ALTER TABLE ZELNA.NADA ADD LACRE NUMBER", "ORA-00942: table or view does not exist"},
            // an empty table takes a mandatory column
            {"CREATE TABLE ZELNA.VAZIA (ID NUMBER)", "rows:0"},
            {"ALTER TABLE ZELNA.VAZIA ADD NOME VARCHAR2(10) NOT NULL", "rows:0"},
            {"INSERT INTO ZELNA.VAZIA (ID) VALUES (1)",
             "ORA-01400: cannot insert NULL into (\"ZELNA\".\"VAZIA\".\"NOME\")"},
        });
    // A table takes Oracle's most columns, never more than the data file can read back.
    std::string columns;
    for (int i = 0; i < 1200; ++i)
        columns += (i ? ", C" : "C") + std::to_string(i) + " NUMBER";
    EXPECT_EQ(render(*session, "ALTER TABLE ZELNA_PEC.BOLETIM_ABATE ADD (" + columns + ")"),
              "ORA-01792: maximum number of columns in a table or view is 1000");
    EXPECT_EQ(render(*session, "SELECT COUNT(*) N FROM ZELNA_PEC.BOLETIM_ABATE"), "N:N\n4");
    runInOrder(*other, {
                           {"SELECT NOTA, SITUACAO FROM ZELNA_PEC.BOLETIM_ABATE WHERE "
                            "ID_BOLETIM_ABATE = 4",
                            "NOTA:T|SITUACAO:T\n<null>|'A'"},
                           {"UPDATE ZELNA_PEC.BOLETIM_ABATE SET SITUACAO = 'Z'",
                            "ORA-02290: check constraint (ZELNA_PEC.CK_SITUACAO) violated"},
                       });
}

TEST_F(AlterTable, AddsConstraintsThatItsRowsKeepAndRefusesThoseTheyBreak) {
    runInOrder(
        *session,
        {
            {"CREATE TABLE ZELNA_PEC.LOTE (ID NUMBER, NUMERO NUMBER, SERIE VARCHAR2(3), BOLETIM "
             "NUMBER)",
             "rows:0"},
            {"INSERT INTO ZELNA_PEC.LOTE VALUES (1, 10, 'A', 1)", "rows:1"},
            {"INSERT INTO ZELNA_PEC.LOTE VALUES (2, 10, 'A', 2)", "rows:1"},
            {"INSERT INTO ZELNA_PEC.LOTE VALUES (2, 11, NULL, 9)", "rows:1"},
            {"ALTER TABLE ZELNA_PEC.LOTE ADD CONSTRAINT PK_LOTE PRIMARY KEY (ID)",
             "ORA-02437: cannot validate (ZELNA_PEC.PK_LOTE) - primary key violated"},
            {"ALTER TABLE ZELNA_PEC.LOTE ADD CONSTRAINT UK_LOTE UNIQUE (NUMERO, SERIE)",
             "ORA-02299: cannot validate (ZELNA_PEC.UK_LOTE) - duplicate keys found"},
            {"ALTER TABLE ZELNA_PEC.LOTE ADD CONSTRAINT FK_LOTE FOREIGN KEY (BOLETIM) REFERENCES "
             "ZELNA_PEC.BOLETIM_ABATE",
             "ORA-02298: cannot validate (ZELNA_PEC.FK_LOTE) - parent keys not found"},
            {"ALTER TABLE ZELNA_PEC.LOTE ADD CONSTRAINT CK_LOTE CHECK (UPPER(SERIE) = SERIE AND "
             "NUMERO < 11)",
             "ORA-02293: cannot validate (ZELNA_PEC.CK_LOTE) - check constraint violated"},
            // the mistakes CREATE TABLE refuses
            {"ALTER TABLE ZELNA_PEC.LOTE ADD CONSTRAINT FK_LOTE FOREIGN KEY (BOLETIM) REFERENCES "
             "ZELNA_PEC.BOLETIM_ABATE (NUMERO)",
             "ORA-02270: no matching unique or primary key for this column-list"},
            {"ALTER TABLE ZELNA_PEC.LOTE ADD CHECK (NADA > 0)",
             "ORA-00904: \"NADA\": invalid identifier"},
            {"ALTER TABLE ZELNA_PEC.BOLETIM_ABATE ADD PRIMARY KEY (NUMERO)",
             "ORA-02260: table can have only one primary key"},
            {"ALTER TABLE ZELNA_PEC.BOLETIM_ABATE ADD CONSTRAINT CK_TIPO_ABATE CHECK (ANO > 0)",
             "ORA-02264: name already used by an existing constraint"},
            {"DELETE FROM ZELNA_PEC.LOTE WHERE BOLETIM = 9", "rows:1"},
            {"UPDATE ZELNA_PEC.LOTE SET NUMERO = 9, SERIE = 'b' WHERE ID = 2", "rows:1"},
            {"ALTER TABLE ZELNA_PEC.LOTE ADD (CONSTRAINT PK_LOTE PRIMARY KEY (ID), CONSTRAINT "
             "UK_LOTE UNIQUE (NUMERO, SERIE), CONSTRAINT FK_LOTE FOREIGN KEY (BOLETIM) "
             "REFERENCES ZELNA_PEC.BOLETIM_ABATE)",
             "rows:0"},
            {"ALTER TABLE ZELNA_PEC.LOTE ADD CONSTRAINT CK_LOTE CHECK (UPPER(SERIE) = SERIE)",
             "ORA-02293: cannot validate (ZELNA_PEC.CK_LOTE) - check constraint violated"},
            {"ALTER TABLE ZELNA_PEC.LOTE ADD CONSTRAINT CK_LOTE CHECK (NUMERO < 11)", "rows:0"},
            {"INSERT INTO ZELNA_PEC.LOTE VALUES (1, 5, 'C', 1)",
             "ORA-00001: unique constraint (ZELNA_PEC.PK_LOTE) violated"},
            {"INSERT INTO ZELNA_PEC.LOTE VALUES (3, 10, 'A', 1)",
             "ORA-00001: unique constraint (ZELNA_PEC.UK_LOTE) violated"},
            {"INSERT INTO ZELNA_PEC.LOTE VALUES (3, 5, NULL, 1)", "rows:1"},
            {"INSERT INTO ZELNA_PEC.LOTE VALUES (4, 5, NULL, 1)",
             "ORA-00001: unique constraint (ZELNA_PEC.UK_LOTE) violated"},
            {"INSERT INTO ZELNA_PEC.LOTE VALUES (4, 5, 'C', 7)",
             "ORA-02291: integrity constraint (ZELNA_PEC.FK_LOTE) violated - parent key not "
             "found"},
            {"INSERT INTO ZELNA_PEC.LOTE VALUES (4, 12, 'C', 1)",
             "ORA-02290: check constraint (ZELNA_PEC.CK_LOTE) violated"},
            // a child of the key the table was given
            {"CREATE TABLE ZELNA_PEC.SUBLOTE (ID NUMBER, LOTE NUMBER REFERENCES ZELNA_PEC.LOTE)",
             "rows:0"},
            {"INSERT INTO ZELNA_PEC.SUBLOTE VALUES (1, 3)", "rows:1"},
            {"INSERT INTO ZELNA_PEC.SUBLOTE VALUES (2, 4)",
             "ORA-02291: integrity constraint (ZELNA_PEC.SYS_C_SUBLOTE_1) violated - parent key "
             "not found"},
        });
    runInOrder(*other, {
                           {"INSERT INTO ZELNA_PEC.LOTE VALUES (9, 5, 'C', 7)",
                            "ORA-02291: integrity constraint (ZELNA_PEC.FK_LOTE) violated - parent "
                            "key not found"},
                       });
}

TEST_F(AlterTable, DropsConstraintsThoseCreateTableMadeAmongThem) {
    runInOrder(
        *session,
        {
            {"CREATE TABLE ZELNA_PEC.LOTE (ID NUMBER CONSTRAINT PK_LOTE PRIMARY KEY, NUMERO "
             "NUMBER CONSTRAINT UK_NUMERO UNIQUE, SERIE VARCHAR2(3), CONSTRAINT UK_SERIE UNIQUE "
             "(SERIE, NUMERO), CONSTRAINT CK_LOTE CHECK (UPPER(SERIE) = SERIE), BOLETIM NUMBER "
             "CONSTRAINT FK_LOTE REFERENCES ZELNA_PEC.BOLETIM_ABATE)",
             "rows:0"},
            {"CREATE TABLE ZELNA_PEC.SUBLOTE (ID NUMBER, LOTE NUMBER CONSTRAINT FK_SUBLOTE "
             "REFERENCES ZELNA_PEC.LOTE, NUMERO NUMBER CONSTRAINT FK_NUMERO REFERENCES "
             "ZELNA_PEC.LOTE (NUMERO))",
             "rows:0"},
            {"INSERT INTO ZELNA_PEC.LOTE VALUES (1, 10, 'A', 1)", "rows:1"},
            {"INSERT INTO ZELNA_PEC.SUBLOTE VALUES (1, 1, 10)", "rows:1"},
            {"ALTER TABLE ZELNA_PEC.LOTE DROP CONSTRAINT PK_LOTE",
             "ORA-02273: this unique/primary key is referenced by some foreign keys"},
            {"ALTER TABLE ZELNA_PEC.LOTE DROP CONSTRAINT NADA",
             "ORA-02443: Cannot drop constraint  - nonexistent constraint"},
            {"ALTER TABLE ZELNA_PEC.SUBLOTE DROP PRIMARY KEY",
             "ORA-02441: Cannot drop nonexistent primary key"},
            {"ALTER TABLE ZELNA_PEC.LOTE DROP UNIQUE (ID)",
             "ORA-02442: Cannot drop nonexistent unique key"},
            {"ALTER TABLE ZELNA_PEC.LOTE DROP PRIMARY KEY CASCADE", "rows:0"},
            {"INSERT INTO ZELNA_PEC.LOTE VALUES (1, 11, 'B', 1)", "rows:1"},
            {"INSERT INTO ZELNA_PEC.SUBLOTE VALUES (2, 99, 11)", "rows:1"},
            {"INSERT INTO ZELNA_PEC.SUBLOTE VALUES (3, 99, 12)",
             "ORA-02291: integrity constraint (ZELNA_PEC.FK_NUMERO) violated - parent key not "
             "found"},
            // the keys after the dropped one keep theirs
            {"INSERT INTO ZELNA_PEC.LOTE VALUES (2, 11, 'C', 1)",
             "ORA-00001: unique constraint (ZELNA_PEC.UK_NUMERO) violated"},
            {"INSERT INTO ZELNA_PEC.LOTE VALUES (2, 12, 'B', 1)", "rows:1"},
            {"ALTER TABLE ZELNA_PEC.LOTE DROP CONSTRAINT UK_NUMERO CASCADE", "rows:0"},
            {"INSERT INTO ZELNA_PEC.LOTE VALUES (3, 12, 'D', 1)", "rows:1"},
            {"INSERT INTO ZELNA_PEC.LOTE VALUES (4, 12, 'D', 1)",
             "ORA-00001: unique constraint (ZELNA_PEC.UK_SERIE) violated"},
            {"ALTER TABLE ZELNA_PEC.LOTE DROP UNIQUE (NUMERO, SERIE)", "rows:0"},
            {"INSERT INTO ZELNA_PEC.LOTE VALUES (4, 12, 'D', 1)", "rows:1"},
            {"INSERT INTO ZELNA_PEC.LOTE VALUES (5, 12, 'd', 1)",
             "ORA-02290: check constraint (ZELNA_PEC.CK_LOTE) violated"},
            {"ALTER TABLE ZELNA_PEC.LOTE DROP CONSTRAINT CK_LOTE", "rows:0"},
            {"INSERT INTO ZELNA_PEC.LOTE VALUES (5, 12, 'd', 9)",
             "ORA-02291: integrity constraint (ZELNA_PEC.FK_LOTE) violated - parent key not "
             "found"},
            {"ALTER TABLE ZELNA_PEC.LOTE DROP CONSTRAINT FK_LOTE", "rows:0"},
            {"INSERT INTO ZELNA_PEC.LOTE VALUES (5, 12, 'd', 9)", "rows:1"},
            {"SELECT COUNT(*) N FROM ZELNA_PEC.LOTE", "N:N\n6"},
            // a key dropped can be added again, and dropped again
            {"ALTER TABLE ZELNA_PEC.LOTE ADD CONSTRAINT PK_LOTE PRIMARY KEY (NUMERO, SERIE)",
             "ORA-02437: cannot validate (ZELNA_PEC.PK_LOTE) - primary key violated"},
            {"DELETE FROM ZELNA_PEC.LOTE WHERE ID = 4", "rows:1"},
            {"ALTER TABLE ZELNA_PEC.LOTE ADD CONSTRAINT PK_LOTE PRIMARY KEY (NUMERO, SERIE)",
             "rows:0"},
            {"ALTER TABLE ZELNA_PEC.LOTE DROP CONSTRAINT PK_LOTE", "rows:0"},
            {"INSERT INTO ZELNA_PEC.LOTE VALUES (4, 12, 'D', 1)", "rows:1"},
        });
    runInOrder(*other, {
                           {"INSERT INTO ZELNA_PEC.LOTE VALUES (6, 12, 'e', 9)", "rows:1"},
                           {"DELETE FROM ZELNA_PEC.LOTE WHERE ID = 1", "rows:2"},
                       });
}

// The constraints of a table as its catalogue keeps them: name, kind and columns, a row each.
std::vector<std::string> catalogued(const std::string& dataFile, const std::string& table) {
    SqliteConnection file;
    EXPECT_EQ(sqlite3_open_v2(dataFile.c_str(), file.receive(), SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    SqliteStatement stmt;
    sqlite3_prepare_v2(file.get(),
                       "SELECT CONSTRAINT_NAME || ' ' || KIND || ' ' || COLUMNS FROM "
                       "\"ZELNA$CONSTRAINTS\" WHERE TABLE_NAME = ?1 ORDER BY rowid",
                       -1, stmt.receive(), nullptr);
    sqlite3_bind_text(stmt.get(), 1, table.c_str(), -1, SQLITE_TRANSIENT);
    std::vector<std::string> rows;
    while (sqlite3_step(stmt.get()) == SQLITE_ROW)
        rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0)));
    return rows;
}

// A NOT NULL with a name, as Oracle's exports write one, keeps its column from nulls as the
// column's own does, with the same errors, until it is dropped by its name; a NULL keeps nothing,
// named or not. The stock tools read the table and keep the constraint too.
TEST_F(AlterTable, ANamedNotNullKeepsNullsOutUntilItIsDroppedByItsName) {
    const auto intoNull = [](const char* column) {
        return std::string("ORA-01400: cannot insert NULL into (\"ZELNA_PEC\".\"PESO\".\"") +
               column + "\")";
    };
    const char* const nonexistent = "ORA-02443: Cannot drop constraint  - nonexistent constraint";
    runInOrder(
        *session,
        {
            {"CREATE TABLE ZELNA_PEC.PESO (ID NUMBER CONSTRAINT NN_ID NOT NULL CONSTRAINT PK_PESO "
             "PRIMARY KEY, C NUMBER CONSTRAINT NN_C NOT NULL, E NUMBER CONSTRAINT \"NN_E\" NOT "
             "NULL ENABLE, F NUMBER NOT NULL ENABLE, G NUMBER CONSTRAINT NL_G NULL, H VARCHAR2(2) "
             "CONSTRAINT NN_H NOT NULL CONSTRAINT CK_H CHECK (H <> 'X'))",
             "rows:0"},
            {"INSERT INTO ZELNA_PEC.PESO VALUES (1, NULL, 1, 1, NULL, 'a')", intoNull("C")},
            {"INSERT INTO ZELNA_PEC.PESO VALUES (1, 1, NULL, 1, NULL, 'a')", intoNull("E")},
            {"INSERT INTO ZELNA_PEC.PESO VALUES (1, 1, 1, NULL, NULL, 'a')", intoNull("F")},
            {"INSERT INTO ZELNA_PEC.PESO VALUES (1, 1, 1, 1, NULL, NULL)", intoNull("H")},
            {"INSERT INTO ZELNA_PEC.PESO VALUES (1, 1, 1, 1, NULL, 'a')", "rows:1"},
            {"UPDATE ZELNA_PEC.PESO SET C = NULL",
             "ORA-01407: cannot update (\"ZELNA_PEC\".\"PESO\".\"C\") to NULL"},
            {"ALTER TABLE ZELNA_PEC.PESO DROP CONSTRAINT NN_C", "rows:0"},
            {"ALTER TABLE ZELNA_PEC.PESO DROP CONSTRAINT NN_C", nonexistent},
            {"ALTER TABLE ZELNA_PEC.PESO DROP CONSTRAINT NL_G", nonexistent},
            {"UPDATE ZELNA_PEC.PESO SET C = NULL", "rows:1"},
            {"INSERT INTO ZELNA_PEC.PESO VALUES (2, NULL, 2, 2, NULL, 'b')", "rows:1"},
            // the other constraints of the column stay, the primary key's keeping it from nulls
            {"ALTER TABLE ZELNA_PEC.PESO DROP CONSTRAINT NN_H", "rows:0"},
            {"INSERT INTO ZELNA_PEC.PESO VALUES (3, NULL, 3, 3, NULL, NULL)", "rows:1"},
            {"INSERT INTO ZELNA_PEC.PESO VALUES (4, NULL, 4, 4, NULL, 'X')",
             "ORA-02290: check constraint (ZELNA_PEC.CK_H) violated"},
            {"ALTER TABLE ZELNA_PEC.PESO DROP CONSTRAINT NN_ID", "rows:0"},
            {"INSERT INTO ZELNA_PEC.PESO VALUES (NULL, 5, 5, 5, NULL, 'c')", intoNull("ID")},
            // a column added with one: refused while rows would hold a null
            {"ALTER TABLE ZELNA_PEC.PESO ADD (K NUMBER CONSTRAINT NN_K NOT NULL)",
             "ORA-01758: table must be empty to add mandatory (NOT NULL) column"},
            {"ALTER TABLE ZELNA_PEC.PESO ADD (K NUMBER DEFAULT 0 CONSTRAINT NN_K NOT NULL)",
             "rows:0"},
            {"INSERT INTO ZELNA_PEC.PESO VALUES (5, 5, 5, 5, NULL, 'c', NULL)", intoNull("K")},
            {"ALTER TABLE ZELNA_PEC.PESO DROP CONSTRAINT NN_K", "rows:0"},
            {"INSERT INTO ZELNA_PEC.PESO VALUES (5, 5, 5, 5, NULL, 'c', NULL)", "rows:1"},
            // refused as Oracle refuses them
            {"CREATE TABLE ZELNA_PEC.PAR (A NUMBER, CONSTRAINT NN_A NOT NULL (A))",
             "ORA-02253: constraint specification not allowed here"},
            {"CREATE TABLE ZELNA_PEC.PAR (A NUMBER CONSTRAINT DUPLO NOT NULL, B NUMBER CONSTRAINT "
             "DUPLO CHECK (B > 0))",
             "ORA-02264: name already used by an existing constraint"},
        });
    EXPECT_EQ(catalogued(directory + "/zelna.db", "ZELNA_PEC.PESO"),
              (std::vector<std::string>{"ZELNA_PEC.PK_PESO P ID", "ZELNA_PEC.NN_E C E",
                                        "ZELNA_PEC.CK_H C "}));
    runInOrder(*other, {{"INSERT INTO ZELNA_PEC.PESO VALUES (6, 6, NULL, 6, NULL, 'd', NULL)",
                         intoNull("E")}});
    const std::string file = directory + "/zelna.db";
    EXPECT_EQ(stockShell(file, "SELECT COUNT(*) FROM 'ZELNA_PEC.PESO' WHERE C IS NULL;"), "3\n");
    EXPECT_EQ(
        stockShell(file, "INSERT INTO 'ZELNA_PEC.PESO' VALUES (7, 7, NULL, 7, NULL, 'e', 7);"),
        "Error: stepping, CHECK constraint failed: NN_E (19)\n");
}

// A primary key's columns take no null, whether CREATE TABLE or ALTER TABLE made it, and take
// nulls again once it is dropped (but where a column is declared NOT NULL).
TEST_F(AlterTable, APrimaryKeysColumnsTakeNoNullWhileItLasts) {
    const char* const valuesOfNull =
        "ORA-01449: column contains NULL values; cannot alter to NOT NULL";
    runInOrder(
        *session,
        {
            {"CREATE TABLE ZELNA_PEC.LOTE (ID NUMBER PRIMARY KEY, A NUMBER, B NUMBER NOT NULL)",
             "rows:0"},
            {"INSERT INTO ZELNA_PEC.LOTE VALUES (NULL, 1, 1)",
             "ORA-01400: cannot insert NULL into (\"ZELNA_PEC\".\"LOTE\".\"ID\")"},
            {"INSERT INTO ZELNA_PEC.LOTE VALUES (1, NULL, 1)", "rows:1"},
            {"UPDATE ZELNA_PEC.LOTE SET ID = NULL",
             "ORA-01407: cannot update (\"ZELNA_PEC\".\"LOTE\".\"ID\") to NULL"},
            {"CREATE TABLE ZELNA_PEC.PAR (A NUMBER, B NUMBER, CONSTRAINT PK_PAR PRIMARY KEY (A, "
             "B))",
             "rows:0"},
            {"INSERT INTO ZELNA_PEC.PAR VALUES (1, NULL)",
             "ORA-01400: cannot insert NULL into (\"ZELNA_PEC\".\"PAR\".\"B\")"},
            {"ALTER TABLE ZELNA_PEC.PAR DROP CONSTRAINT PK_PAR", "rows:0"},
            {"INSERT INTO ZELNA_PEC.PAR VALUES (1, NULL)", "rows:1"},
            // added to rows that hold a null, and to those that do not
            {"ALTER TABLE ZELNA_PEC.PAR ADD PRIMARY KEY (A, B)", valuesOfNull},
            {"ALTER TABLE ZELNA_PEC.LOTE DROP PRIMARY KEY", "rows:0"},
            {"ALTER TABLE ZELNA_PEC.LOTE ADD CONSTRAINT PK_LOTE PRIMARY KEY (A)", valuesOfNull},
            {"ALTER TABLE ZELNA_PEC.LOTE ADD C NUMBER PRIMARY KEY", valuesOfNull},
            {"ALTER TABLE ZELNA_PEC.LOTE ADD CONSTRAINT PK_LOTE PRIMARY KEY (ID, B)", "rows:0"},
            {"INSERT INTO ZELNA_PEC.LOTE VALUES (NULL, 2, 2)",
             "ORA-01400: cannot insert NULL into (\"ZELNA_PEC\".\"LOTE\".\"ID\")"},
            {"ALTER TABLE ZELNA_PEC.LOTE DROP PRIMARY KEY", "rows:0"},
            {"INSERT INTO ZELNA_PEC.LOTE VALUES (NULL, 2, 2)", "rows:1"},
            {"INSERT INTO ZELNA_PEC.LOTE VALUES (3, 3, NULL)",
             "ORA-01400: cannot insert NULL into (\"ZELNA_PEC\".\"LOTE\".\"B\")"},
            {"CREATE GLOBAL TEMPORARY TABLE ZELNA_PEC.LOTE_SESSAO (ID NUMBER PRIMARY KEY) ON "
             "COMMIT PRESERVE ROWS",
             "rows:0"},
            {"INSERT INTO ZELNA_PEC.LOTE_SESSAO VALUES (NULL)",
             "ORA-01400: cannot insert NULL into (\"ZELNA_PEC\".\"LOTE_SESSAO\".\"ID\")"},
        });
    runInOrder(*other, {
                           {"INSERT INTO ZELNA_PEC.LOTE VALUES (NULL, 4, 4)", "rows:1"},
                           {"INSERT INTO ZELNA_PEC.PAR VALUES (NULL, NULL)", "rows:1"},
                       });
}

}  // namespace
}  // namespace ora::testing
