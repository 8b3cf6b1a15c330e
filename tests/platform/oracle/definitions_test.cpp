// Tables defined as Oracle defines them: a foreign key that references no primary or unique key,
// a missing table or column, or another number of columns is refused when it is made, and so are a
// key that names a column twice, a check on a column the table lacks, and a check or a default
// that is no value of the row alone (an aggregate, a server routine; in a check SYSDATE or USER),
// so that no later statement of the parent or the child meets a broken definition; a default is
// stored as the column stores a value, in a data file whose definition the stock tools evaluate
// too.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/oracle/sqlite_handles.h"
#include "tests/platform/oracle/fixture.h"

namespace ora::testing {
namespace {

TEST(Definitions, AForeignKeyToNoKeyOfATableIsRefusedWhenItIsMade) {
    auto installation = Installation::inMemory();
    installation->registerFunction("ZELNA.PKG_TESTE.DOBRO",
                                   [](Session&, const std::vector<Value>& arguments) {
                                       return Value(2 * arguments.at(0).number());
                                   });
    Session session(installation);
    createSchema(session);
    session.execute(
        "CREATE TABLE ZELNA_PEC.LOTE (ID NUMBER PRIMARY KEY, A NUMBER, B NUMBER, CONSTRAINT "
        "UK_LOTE UNIQUE (A, B))");
    session.execute("INSERT INTO ZELNA_PEC.LOTE VALUES (1, 10, 20)");
    session.execute("CREATE VIEW ZELNA_PEC.V_LOTE AS SELECT ID, A FROM ZELNA_PEC.LOTE");
    session.execute("CREATE TABLE ZELNA_PEC.SEM_CHAVE (ID NUMBER)");
    session.execute(
        "CREATE GLOBAL TEMPORARY TABLE ZELNA_PEC.TEMPORARIA (ID NUMBER PRIMARY KEY) ON COMMIT "
        "PRESERVE ROWS");
    const char* const noKey = "ORA-02270: no matching unique or primary key for this column-list";
    const char* const otherCount =
        "ORA-02256: number of referencing columns must match referenced columns";
    const char* const duplicateColumn = "ORA-00957: duplicate column name";
    const char* const groupFunction = "ORA-00934: group function is not allowed here";
    const char* const windowFunction = "ORA-30483: window  functions are not allowed here";
    const char* const systemValue =
        "ORA-02436: date or system variable wrongly specified in CHECK constraint";
    const std::string child = "CREATE TABLE ZELNA_PEC.FILHO (ID NUMBER, X NUMBER, Y NUMBER, ";
    const Step refused[] = {
        {child + "CONSTRAINT FK_F FOREIGN KEY (X) REFERENCES ZELNA_PEC.BOLETIM_ABATE (NUMERO))",
         noKey},
        {child + "FOREIGN KEY (X) REFERENCES ZELNA_PEC.LOTE (A))", noKey},
        {child + "FOREIGN KEY (X) REFERENCES ZELNA_PEC.V_LOTE (ID))", noKey},
        {child + "FOREIGN KEY (X) REFERENCES ZELNA_PEC.NADA)",
         "ORA-00942: table or view does not exist"},
        {child + "FOREIGN KEY (X) REFERENCES \"ZELNA_PEC\".\"boletim_abate\")",
         "ORA-00942: table or view does not exist"},
        {child + "FOREIGN KEY (X) REFERENCES ZELNA_PEC.BOLETIM_ABATE (NADA))",
         "ORA-00904: \"NADA\": invalid identifier"},
        {child + "FOREIGN KEY (NADA) REFERENCES ZELNA_PEC.BOLETIM_ABATE)",
         "ORA-00904: \"NADA\": invalid identifier"},
        {child + "FOREIGN KEY (X, Y) REFERENCES ZELNA_PEC.BOLETIM_ABATE)", otherCount},
        {child + "FOREIGN KEY (X, Y) REFERENCES ZELNA_PEC.LOTE (ID))", otherCount},
        {child + "FOREIGN KEY (X) REFERENCES ZELNA_PEC.LOTE (A, B))", otherCount},
        {child + "FOREIGN KEY (X) REFERENCES ZELNA_PEC.SEM_CHAVE)",
         "ORA-02268: referenced table does not have a primary key"},
        {child + "FOREIGN KEY (X) REFERENCES ZELNA_PEC.TEMPORARIA)",
         "ORA-14455: attempt to create referential integrity constraint on temporary table"},
        {child + "CONSTRAINT CK_F CHECK (NADA > 0))", "ORA-00904: \"NADA\": invalid identifier"},
        {child + "CHECK (X > 0 AND LOTE.ID > 0))",
         "ORA-00904: \"LOTE\".\"ID\": invalid identifier"},
        {child + "CHECK (UPPER(NADA) = 'A'))", "ORA-00904: \"NADA\": invalid identifier"},
        {child + "Z NUMBER CHECK (Z > X))",
         "ORA-02438: Column check constraint cannot reference other columns"},
        {child + "Z NUMBER CHECK (Z > NADA))", "ORA-00904: \"NADA\": invalid identifier"},
        // a key that names a column twice, its own or the parent's
        {child + "PRIMARY KEY (X, X))", duplicateColumn},
        {child + "UNIQUE (X, Y, X))", duplicateColumn},
        {child + "FOREIGN KEY (X, X) REFERENCES ZELNA_PEC.LOTE (A, B))", duplicateColumn},
        {child + "FOREIGN KEY (X, Y) REFERENCES ZELNA_PEC.LOTE (A, A))", duplicateColumn},
        // a check or a default is a value of the row alone, a check one of every time
        {child + "CHECK (SUM(X) > 0))", groupFunction},
        {child + "CHECK (ROW_NUMBER() OVER (ORDER BY X) > 0))", windowFunction},
        {child + "Z NUMBER DEFAULT COUNT(*))", groupFunction},
        {child + "Z NUMBER DEFAULT MAX(1))", groupFunction},
        {child + "Z NUMBER DEFAULT ROW_NUMBER() OVER (ORDER BY 1))", windowFunction},
        {child + "CHECK (X < SYSDATE))", systemValue},
        {child + "CHECK (Y > CURRENT_DATE - 1 OR X > 0))", systemValue},
        {child + "Z VARCHAR2(30) CHECK (Z = USER))", systemValue},
        {child + "CHECK (ZELNA.PKG_TESTE.DOBRO(X) > 0))",
         "ORA-00904: \"ZELNA\".\"PKG_TESTE\".\"DOBRO\": invalid identifier"},
        {child + "Z NUMBER DEFAULT ZELNA.PKG_TESTE.DOBRO(1))",
         "ORA-04044: procedure, function, package, or type is not allowed here"},
    };
    for (const Step& c : refused) {
        EXPECT_EQ(render(session, c.sql), c.expected) << c.sql;
        EXPECT_EQ(render(session, "SELECT COUNT(*) N FROM ZELNA_PEC.FILHO"),
                  "ORA-00942: table or view does not exist")
            << c.sql;
    }
    // The parent's rows are written as before, and the keys of its parent are its to keep.
    runInOrder(
        session,
        {
            {"UPDATE ZELNA_PEC.BOLETIM_ABATE SET NUMERO = NUMERO + 1 WHERE ID_BOLETIM_ABATE = 1",
             "rows:1"},
            {"DELETE FROM ZELNA_PEC.BOLETIM_ABATE WHERE ID_BOLETIM_ABATE = 4", "rows:1"},
            {"DELETE FROM ZELNA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1",
             "ORA-02292: integrity constraint (ZELNA_PEC.SYS_C_BOLETIM_ABATE_1) violated - child "
             "record found"},
            // keys named in another order, a unique key, and a table that references itself
            // before it declares its key
            {child + "CONSTRAINT FK_F FOREIGN KEY (Y, X) REFERENCES ZELNA_PEC.LOTE (B, A), "
                     "CONSTRAINT FK_G FOREIGN KEY (ID) REFERENCES ZELNA_PEC.LOTE)",
             "rows:0"},
            {"CREATE TABLE ZELNA_PEC.ARVORE (ACIMA NUMBER REFERENCES ZELNA_PEC.ARVORE, ID NUMBER, "
             "PRIMARY KEY (ID))",
             "rows:0"},
            {"INSERT INTO ZELNA_PEC.FILHO VALUES (1, 10, 20)", "rows:1"},
            {"INSERT INTO ZELNA_PEC.FILHO VALUES (1, 10, 21)",
             "ORA-02291: integrity constraint (ZELNA_PEC.FK_F) violated - parent key not found"},
            {"DELETE FROM ZELNA_PEC.LOTE",
             "ORA-02292: integrity constraint (ZELNA_PEC.FK_G) violated - child record found"},
        });
}

TEST(Definitions, ADefaultIsStoredAsTheColumnStoresAValue) {
    char name[] = "/tmp/zelna-defaults-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    const std::string directory = name;
    const struct {
        const char* definition;
        const char* expected;  // TO_CHAR of the value a row takes
    } cases[] = {
        {"NUMBER(5,2) DEFAULT 1.235", "1.24"},
        {"NUMBER(5,2) DEFAULT -1.235", "-1.24"},
        {"NUMBER(4) DEFAULT 12.7", "13"},
        {"NUMBER(4) DEFAULT 1.27e1", "13"},
        {"NUMBER(5,-2) DEFAULT 12355", "12400"},
        {"NUMBER(5,2) DEFAULT 0", "0"},
        {"NUMBER DEFAULT 1.235", "1.235"},
        {"VARCHAR2(10) DEFAULT 0.5", ".5"},
        {"VARCHAR2(10) DEFAULT -12", "-12"},
        {"VARCHAR2(10) DEFAULT 1e3", "1000"},
        {"CHAR(3) DEFAULT 7", "7"},
        {"VARCHAR2(10) DEFAULT 'P'", "P"},
        {"INTEGER DEFAULT 2.5", "3"},
        {"FLOAT DEFAULT 1.235", "1.235"},
        {"CLOB DEFAULT 0.25", ".25"},
    };
    {
        auto installation = Installation::create(directory);
        Session session(installation);
        std::string columns;
        for (std::size_t i = 0; i < std::size(cases); ++i)
            columns += ", C" + std::to_string(i) + " " + cases[i].definition;
        session.execute("CREATE TABLE ZELNA.PADRAO (ID NUMBER" + columns + ")");
        session.execute("INSERT INTO ZELNA.PADRAO (ID) VALUES (1)");
        for (std::size_t i = 0; i < std::size(cases); ++i)
            EXPECT_EQ(
                render(session, "SELECT TO_CHAR(C" + std::to_string(i) + ") V FROM ZELNA.PADRAO"),
                std::string("V:T\n'") + cases[i].expected + "'")
                << cases[i].definition;
        // A value other than a number literal is stored so as a row takes it, and a text as a
        // date in the session's format.
        session.execute(
            "CREATE TABLE ZELNA.PADRAO_TEXTO (ID NUMBER, C NUMBER(5,2) DEFAULT '1.235', N NUMBER "
            "DEFAULT '9.2e18', D DATE DEFAULT '05/02/2025', T TIMESTAMP DEFAULT "
            "TO_DATE('05/02/2025', 'DD/MM/YYYY'), E DATE)");
        session.execute("INSERT INTO ZELNA.PADRAO_TEXTO (ID, E) VALUES (1, '06/02/2025')");
        EXPECT_EQ(render(session, "SELECT C, TO_CHAR(N) N, D, T, E FROM ZELNA.PADRAO_TEXTO"),
                  "C:N|N:T|D:D|T:D|E:D\n1.24|'9200000000000000000'|2025-02-05 00:00:00|2025-02-05 "
                  "00:00:00|2025-02-06 00:00:00");
        EXPECT_EQ(render(session, "UPDATE ZELNA.PADRAO_TEXTO SET E = 'abc'"),
                  "ORA-01858: a non-numeric character was found where a numeric was expected");
    }
    // The stock tools store the same values: the data file keeps the literals as stored.
    SqliteConnection file;
    ASSERT_EQ(sqlite3_open((directory + "/zelna.db").c_str(), file.receive()), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(file.get(), "INSERT INTO \"ZELNA.PADRAO\" (ID) VALUES (2)", nullptr,
                           nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(file.get());
    const struct {
        int column;
        const char* stored;
    } stored[] = {{0, "1.24"}, {2, "13"}, {4, "12400"}, {7, ".5"}};
    for (const auto& c : stored) {
        SqliteStatement stmt;
        const std::string sql =
            "SELECT C" + std::to_string(c.column) + " || '' FROM \"ZELNA.PADRAO\" WHERE ID = 2";
        ASSERT_EQ(sqlite3_prepare_v2(file.get(), sql.c_str(), -1, stmt.receive(), nullptr),
                  SQLITE_OK);
        ASSERT_EQ(sqlite3_step(stmt.get()), SQLITE_ROW);
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0)), c.stored)
            << cases[c.column].definition;
    }
    file.reset();
    std::filesystem::remove_all(directory);
}

}  // namespace
}  // namespace ora::testing
