// Anonymous blocks compiled whole before any of their statements runs: a statement that names a
// table, column, sequence, routine or bind that does not exist, or that does not parse, refuses
// the block at its line and column with nothing of it run, the statements before a COMMIT of the
// block included; the places count from where the block begins in its script.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/oracle/fixture.h"

namespace ora::testing {
namespace {

class BlockCompilation : public ::testing::Test {
  protected:
    void SetUp() override {
        session.execute("CREATE TABLE ZELNA.T (ID NUMBER(6) PRIMARY KEY, NOME VARCHAR2(20))");
        installation->registerProcedure("ZELNA.CONTA", [this](Session&, const std::vector<Value>&) {
            ++calls;
            return Value();
        });
    }

    // The rows of ZELNA.T and the calls of ZELNA.CONTA, "ids:1,2 calls:1".
    std::string ran() {
        std::string text = "ids:";
        const char* separator = "";
        for (std::unique_ptr<Cursor> rows = session.execute("SELECT ID FROM ZELNA.T ORDER BY ID");
             rows->next(); separator = ",")
            text.append(separator).append(std::to_string(*rows->value(0).wholeNumber()));
        return text.append(" calls:").append(std::to_string(calls));
    }

    std::shared_ptr<Installation> installation = Installation::inMemory();
    Session session{installation};
    int calls = 0;
};

// Each block does work and commits it before the statement on its fourth line.
const char* const kHead =
    "BEGIN\n"
    "  INSERT INTO ZELNA.T VALUES (1, 'um'); ZELNA.CONTA;\n"
    "  COMMIT;\n";

TEST_F(BlockCompilation, ABlockThatDoesNotCompileRunsNothing) {
    const struct {
        const char* fourth;  // the block's fourth line
        const char* tail;    // what follows it
        const char* refusal;
    } cases[] = {
        {"  INSERT INTO ZELNA.NADA VALUES (2, 'dois');", "\nEND;",
         "ORA-06550: line 4, column 3:\nPL/SQL: ORA-00942: table or view does not exist"},
        {"  DELETE FROM ZELNA.T WHERE ID IN (SELECT ID FROM ZELNA_FIS.NADA);", "\nEND;",
         "ORA-06550: line 4, column 3:\nPL/SQL: ORA-00942: table or view does not exist"},
        {"  UPDATE ZELNA.T SET NADA = 2;", "\nEND;",
         "ORA-06550: line 4, column 3:\nPL/SQL: ORA-00904: \"NADA\": invalid identifier"},
        {"  NULL; DELETE ZELNA.T WHERE NOME = NADA;", "\nEND;",
         "ORA-06550: line 4, column 9:\nPL/SQL: ORA-00904: \"NADA\": invalid identifier"},
        {"  INSERT INTO ZELNA.T (ID, NADA) VALUES (2, 'dois');", "\nEND;",
         "ORA-06550: line 4, column 3:\nPL/SQL: ORA-00904: \"NADA\": invalid identifier"},
        {"  INSERT INTO ZELNA.T VALUES (ZELNA.SQ_NADA.NEXTVAL, 'dois');", "\nEND;",
         "ORA-06550: line 4, column 3:\nPL/SQL: ORA-02289: sequence does not exist"},
        {"  INSERT INTO ZELNA.T VALUES (ZELNA.PKG_NADA.F(2), 'dois');", "\nEND;",
         "ORA-06550: line 4, column 3:\nPL/SQL: ORA-00904: \"ZELNA\".\"PKG_NADA\".\"F\": invalid "
         "identifier"},
        // a procedure is no function of SQL
        {"  INSERT INTO ZELNA.T VALUES (ZELNA.CONTA, 'dois');", "\nEND;",
         "ORA-06550: line 4, column 3:\nPL/SQL: ORA-00904: \"ZELNA\".\"CONTA\": invalid "
         "identifier"},
        {"  ZELNA.CONTA; ZELNA.PKG_NADA.FAZ(2);", "\nEND;",
         "ORA-06550: line 4, column 16:\nPLS-00201: identifier 'ZELNA.PKG_NADA.FAZ' must be "
         "declared"},
        {"  ZELNA.CONTA(NADA + 1);", "\nEND;",
         "ORA-06550: line 4, column 3:\nPL/SQL: ORA-00904: \"NADA\": invalid identifier"},
        {"  BEGIN\n    UPDATE ZELNA.T SET NOME = 'x';\n    DELETE FROM ZELNA.NADA;\n  END;",
         "\nEND;", "ORA-06550: line 6, column 5:\nPL/SQL: ORA-00942: table or view does not exist"},
        {"  INSERT INTO ZELNA.T VALUES (:NADA, 'dois');", "\nEND;",
         "ORA-01008: not all variables bound"},
        {"  ZELNA.CONTA(:NADA);", "\nEND;", "ORA-01008: not all variables bound"},
        // mistakes of syntax, where they are
        {"  INSERT INTO ZELNA.T VALUES (2, 'dois') AGORA;", "\nEND;",
         "ORA-06550: line 4, column 42:\nPLS-00103: ';' expected"},
        {"  SELECT ID FROM ZELNA.T;", "\nEND;",
         "ORA-06550: line 4, column 3:\nPLS-00428: an INTO clause is expected in this SELECT "
         "statement"},
        {"  ZELNA.CONTA; 'dois';", "\nEND;",
         "ORA-06550: line 4, column 16:\nPLS-00103: a statement was expected"},
        {"  DECLARE X NUMBER;", "\n  BEGIN NULL; END;\nEND;",
         "ORA-06550: line 4, column 3:\nPLS-00103: declarations are not supported"},
        {"  INSERT INTO ZELNA.T VALUES (2, 'dois' || 1 2);", "\nEND;",
         "ORA-00907: missing right parenthesis"},
        {"  NULL;", "\nEND;\nNULL;", "ORA-00933: SQL command not properly ended"},
        // the text cut before its END: at the last statement's end
        {"  INSERT INTO ZELNA.T VALUES (2, 'dois');", "\n\n",
         "ORA-06550: line 4, column 41:\nPLS-00103: END expected"},
        {"  BEGIN NULL; END;", "", "ORA-06550: line 4, column 18:\nPLS-00103: END expected"},
        {"  INSERT INTO ZELNA.T VALUES (2, 'dois')", "\n  \n",
         "ORA-06550: line 4, column 41:\nPLS-00103: END expected"},
        {"  INSERT INTO ZELNA.T VALUES (2, 'do", "",
         "ORA-01756: quoted string not properly terminated"},
    };
    for (const auto& c : cases) {
        const std::string block = kHead + std::string(c.fourth) + c.tail;
        SCOPED_TRACE(block);
        EXPECT_EQ(render(session, block), c.refusal);
        EXPECT_EQ(ran(), "ids: calls:0");
    }
    // Compiled, the same head runs and commits as the block says.
    EXPECT_EQ(
        render(session, kHead + std::string("  INSERT INTO ZELNA.T VALUES (2, 'dois');\nEND;")),
        "rows:0");
    EXPECT_EQ(ran(), "ids:1,2 calls:1");
}

// A block of a script counts its lines and columns from where it begins in the script, a block
// read piece by piece as the shell reads one; a mistake past what the block runner holds in memory
// (the units of a long block wait in a temporary file) refuses it alike.
TEST_F(BlockCompilation, TheErrorsOfAScriptsBlockNameTheScriptsLinesAndColumns) {
    std::string inserts;
    for (int id = 2; id <= 20001; ++id)
        inserts += "  INSERT INTO ZELNA.T VALUES (" + std::to_string(id) + ", 'linha');\n";
    const struct {
        std::string block;
        const char* refusal;
    } cases[] = {
        {"BEGIN INSERT INTO ZELNA.T VALUES (1, 'um'); COMMIT; DELETE ZELNA.NADA; END;",
         "ORA-06550: line 7, column 57:\nPL/SQL: ORA-00942: table or view does not exist"},
        {kHead + std::string("  UPDATE ZELNA.T SET NADA = 2;\nEND;"),
         "ORA-06550: line 10, column 3:\nPL/SQL: ORA-00904: \"NADA\": invalid identifier"},
        {"BEGIN NULL; ZELNA.NADA; END;",
         "ORA-06550: line 7, column 17:\nPLS-00201: identifier 'ZELNA.NADA' must be declared"},
        {"BEGIN INSERT INTO ZELNA.T VALUES (1, 'um'); COMMIT;",
         "ORA-06550: line 7, column 55:\nPLS-00103: END expected"},
        {kHead + inserts + "  ZELNA.CONTA;\n  DELETE FROM ZELNA.NADA;\nEND;",
         "ORA-06550: line 20011, column 3:\nPL/SQL: ORA-00942: table or view does not exist"},
        {kHead + inserts + "  ZELNA.CONTA;\n",
         "ORA-06550: line 20010, column 14:\nPLS-00103: END expected"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.block.substr(0, 80));
        bool handed = false;
        const TextReader read = [&](std::string& text) {
            if (handed)
                return false;
            text += c.block;
            handed = true;
            return true;
        };
        std::string refusal;
        try {
            session.executeBlock(read, {}, 7, 5);
        } catch (const Error& e) {
            refusal = e.what();
        }
        EXPECT_EQ(refusal, c.refusal);
        EXPECT_EQ(ran(), "ids: calls:0");
    }
}

// A statement that fails as it runs keeps its own error and the block stays all or nothing up to
// its COMMITs, as before; the error tells where the statement begins in the client's block, a
// call's place for what fails in a block that a server routine runs.
TEST_F(BlockCompilation, AStatementThatFailsAsItRunsTellsWhereItBegins) {
    installation->registerProcedure(
        "ZELNA.FALHA",
        [](Session&, const std::vector<Value>&) -> Value { throw Error(20001, "falhou"); });
    installation->registerProcedure("ZELNA.RODA_BLOCO", [](Session& s, const std::vector<Value>&) {
        s.execute(
            "BEGIN\n  NULL;\n  INSERT INTO ZELNA.T VALUES (9, 'nove');\n  ZELNA.FALHA;\nEND;");
        return Value();
    });
    const struct {
        std::string block;
        const char* failure;
        int line, column;
        const char* ran;
    } cases[] = {
        {kHead + std::string("  INSERT INTO ZELNA.T VALUES (1, 'de novo');\nEND;"),
         "ORA-00001: unique constraint (ZELNA.SYS_C_T_1) violated", 4, 3, "ids:1 calls:1"},
        {"BEGIN INSERT INTO ZELNA.T VALUES (2, 'dois'); ZELNA.CONTA; ZELNA.FALHA; END;",
         "ORA-20001: falhou", 1, 60, "ids: calls:2"},
        {kHead + std::string("  BEGIN\n    NULL;\n    ZELNA.RODA_BLOCO;\n  END;\nEND;"),
         "ORA-20001: falhou", 6, 5, "ids:1 calls:3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.block);
        session.execute("DELETE FROM ZELNA.T");
        std::string failure;
        int line = 0, column = 0;
        try {
            session.execute(c.block);
        } catch (const Error& e) {
            failure = e.what();
            line = e.line();
            column = e.column();
        }
        EXPECT_EQ(failure, c.failure);
        EXPECT_EQ(line, c.line);
        EXPECT_EQ(column, c.column);
        EXPECT_EQ(ran(), c.ran);
    }
    // A statement of its own names no place.
    session.execute("INSERT INTO ZELNA.T VALUES (5, 'cinco')");
    try {
        session.execute("INSERT INTO ZELNA.T VALUES (5, 'de novo')");
        ADD_FAILURE() << "the key was taken";
    } catch (const Error& e) {
        EXPECT_EQ(e.line(), 0);
    }
}

// A block run again is compiled again: a table dropped since refuses it, one created since lets
// it run.
TEST_F(BlockCompilation, ABlockRunAgainIsCompiledAgainstTheDefinitionsOfNow) {
    const std::string block =
        "BEGIN\n  INSERT INTO ZELNA.T VALUES (:ID, 'um');\n  COMMIT;\n  INSERT INTO ZELNA.U "
        "VALUES (:ID);\nEND;";
    const Step steps[] = {
        {"CREATE TABLE ZELNA.U (ID NUMBER(6))", "rows:0"},
        {block, "rows:0"},
        {"DROP TABLE ZELNA.U", "rows:0"},
        {block, "ORA-06550: line 4, column 3:\nPL/SQL: ORA-00942: table or view does not exist"},
        {"CREATE TABLE ZELNA.U (ID NUMBER(6))", "rows:0"},
        {block, "rows:0"},
    };
    int id = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.sql);
        const Binds binds = step.sql == block ? Binds{{"ID", ++id}} : Binds{};
        EXPECT_EQ(render(session, step.sql, binds), step.expected);
    }
    EXPECT_EQ(ran(), "ids:1,3 calls:0");
    EXPECT_EQ(render(session, "SELECT ID FROM ZELNA.U"), "ID:N\n3");
}

}  // namespace
}  // namespace ora::testing
