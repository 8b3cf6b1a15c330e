// The installation's shell run as a program: scripts of statements and blocks, aligned and CSV
// output, CSV loading, errors that print the ORA text and fail the exit code, and installations
// refused before anything writes them.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "tests/platform/oracle/stock_shell.h"

namespace {

using ora::testing::stockShell;

struct Outcome {
    int exitCode;
    std::string out, err;
};

class Shell : public ::testing::Test {
  protected:
    void SetUp() override {
        char name[] = "/tmp/zelna-shell-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        root = name;
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    void write(const std::string& file, const std::string& text) {
        std::ofstream(root + "/" + file) << text;
    }
    std::string read(const std::string& file) {
        std::ifstream in(root + "/" + file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Runs zelna-sql with `arguments` (paths relative to the test folder) and `script` as input;
    // run as root, `unprivileged` switches it to an unprivileged user, so that file modes hold.
    Outcome run(const std::string& arguments, const std::string& script,
                bool unprivileged = false) {
        write("input.sql", script);
        const std::string user = unprivileged && ::geteuid() == 0
                                     ? "setpriv --reuid=65534 --regid=65534 --clear-groups "
                                     : "";
        const std::string command = "cd '" + root + "' && " + user + "'" ZELNA_SQL "' " +
                                    arguments + " < input.sql > out.txt 2> err.txt";
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read("out.txt"), read("err.txt")};
    }

    std::string root;
};

TEST_F(Shell, RunsStatementsAndBlocksAndPrintsAlignedText) {
    const Outcome r =
        run("--init data",
            "-- the company table\n"
            "CREATE TABLE ZELNA_FIS.EMPRESA (CODIGO_EMPRESA NUMBER(4) PRIMARY KEY,\n"
            "  RAZAO_SOCIAL VARCHAR2(60), FUNDACAO DATE);\n"
            "BEGIN\n"
            "  INSERT INTO ZELNA_FIS.EMPRESA VALUES (1, 'Frigorífico Ipê', TO_DATE('05/01/2024', "
            "'DD/MM/YYYY'));\n"
            "  INSERT INTO ZELNA_FIS.EMPRESA VALUES (12, 'Sul; Norte', NULL);\n"
            "END;\n"
            "/\n"
            "SELECT CODIGO_EMPRESA, RAZAO_SOCIAL, FUNDACAO, CODIGO_EMPRESA / 8 PARTE\n"
            "  FROM ZELNA_FIS.EMPRESA ORDER BY 1;\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out,
              "Done.\n"
              "Done.\n"
              "CODIGO_EMPRESA RAZAO_SOCIAL    FUNDACAO   PARTE\n"
              "-------------- --------------- ---------- -----\n"
              "             1 Frigorífico Ipê 05/01/2024 0,125\n"
              "            12 Sul; Norte                   1,5\n"
              "(2 rows)\n");
}

TEST_F(Shell, ReadsStatementsWithTheLexer) {
    run("--init data",
        "CREATE TABLE ZELNA.T (ID NUMBER PRIMARY KEY, NOME VARCHAR2(40));\n"
        "INSERT INTO ZELNA.T VALUES (1, 'um'); INSERT INTO ZELNA.T VALUES (2, 'dois');\n"
        "INSERT INTO ZELNA.T VALUES (3, 'três');\n");
    const struct {
        const char* script;
        const char* out;  // then the rows left, as "ids: 1,2"
        const char* err;
    } cases[] = {
        // A ";" ending a line inside a comment or a literal ends nothing.
        {"DELETE FROM ZELNA.T -- só o primeiro;\n WHERE ID = 1;\n", "1 row changed.\n", ""},
        {"DELETE FROM ZELNA.T /* o segundo;\n e nada mais; */ WHERE ID = 2;\n", "1 row changed.\n",
         ""},
        {"UPDATE ZELNA.T SET NOME = 'linha;\n/\noutra;' WHERE ID = 3;\nSELECT LENGTH(NOME) N FROM "
         "ZELNA.T;\n",
         "1 row changed.\n N\n--\n15\n(1 row)\n", ""},
        // A block ends with its "/" line, not with the "/" of a literal or comment.
        {"BEGIN\n  UPDATE ZELNA.T SET NOME = '\n/\n' WHERE ID = 3;\n  /*\n/\n*/\n  NULL;\nEND;\n/\n"
         "SELECT 'fim' F FROM DUAL;\n",
         "Done.\nF\n---\nfim\n(1 row)\n", ""},
        // The last statement needs no ";", on a line of its own or after another.
        {"SELECT COUNT(*) N FROM ZELNA.T; SELECT 'fim' F FROM DUAL",
         "N\n-\n1\n(1 row)\nF\n---\nfim\n(1 row)\n", ""},
        // Errors name the line where their statement starts.
        {"\n-- nada\nSELECT 1 FROM ZELNA.NADA; SELECT 2\n FROM ZELNA.NADA\n/\nSELECT 'x\n", "",
         "line 3: ORA-00942: table or view does not exist\n"
         "line 3: ORA-00942: table or view does not exist\n"
         "line 6: ORA-01756: quoted string not properly terminated\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const Outcome r = run("data", c.script);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, c.err);
    }
    EXPECT_EQ(run("--csv data", "SELECT ID FROM ZELNA.T;\n").out, "ID\n3\n");
}

// A block is compiled whole before any of it runs: a name that does not resolve, or a script cut
// before the block's END, refuses the block with nothing of it run, the work before its COMMIT
// included, at the line and column of the script (counted in characters); the script goes on.
TEST_F(Shell, ABlockThatDoesNotCompileRunsNothingAndNamesItsPlaceInTheScript) {
    run("--init data", "CREATE TABLE ZELNA.T (ID NUMBER PRIMARY KEY, NOME VARCHAR2(40));\n");
    const std::string count = "SELECT COUNT(*) N FROM ZELNA.T;\n";
    const std::string head = count +
                             "BEGIN\n"
                             "  INSERT INTO ZELNA.T VALUES (1, 'um');\n"
                             "  COMMIT;\n";
    const struct {
        std::string script;
        const char* err;
    } cases[] = {
        {head + "  INSERT INTO ZELNA.NADA VALUES (2, 'dois');\nEND;\n/\n" + count,
         "line 2: ORA-06550: line 5, column 3:\n"
         "PL/SQL: ORA-00942: table or view does not exist\n"},
        {head + "  UPDATE ZELNA.T\n     SET NADA = 2;\nEND;\n/\n" + count,
         "line 2: ORA-06550: line 5, column 3:\n"
         "PL/SQL: ORA-00904: \"NADA\": invalid identifier\n"},
        {head +
             "  INSERT INTO ZELNA.T VALUES (2, 'ação'); ZELNA.PKG_ZELNA.NAO_EXISTE(2);\nEND;\n/\n" +
             count,
         "line 2: ORA-06550: line 5, column 43:\n"
         "PLS-00201: identifier 'ZELNA.PKG_ZELNA.NAO_EXISTE' must be declared\n"},
        {"SELECT COUNT(*) N FROM ZELNA.T; BEGIN INSERT INTO ZELNA.T VALUES (1, 'um'); COMMIT; "
         "DELETE ZELNA.NADA; END;\n/\n" +
             count,
         "line 1: ORA-06550: line 1, column 85:\n"
         "PL/SQL: ORA-00942: table or view does not exist\n"},
        // cut before its END: at the end of its last statement
        {head + "  INSERT INTO ZELNA.T VALUES (2, 'dois');\n\n",
         "line 2: ORA-06550: line 5, column 41:\nPLS-00103: END expected\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const Outcome r = run("data", c.script);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(run("--csv data", count).out, "N\n0\n");
    }
}

// A block's statement that fails as it runs is named by its line and column in the script; what
// the block committed before it stays, the rest of the block is undone.
TEST_F(Shell, ABlocksStatementThatFailsAsItRunsIsNamedByItsPlaceInTheScript) {
    const Outcome r = run("--init data",
                          "CREATE TABLE ZELNA.T (ID NUMBER PRIMARY KEY, NOME VARCHAR2(40));\n"
                          "BEGIN\n"
                          "  INSERT INTO ZELNA.T VALUES (1, 'um');\n"
                          "  COMMIT;\n"
                          "  INSERT INTO ZELNA.T VALUES (2, 'dois'); INSERT INTO ZELNA.T VALUES "
                          "(1, 'de novo');\n"
                          "END;\n"
                          "/\n"
                          "SELECT ID FROM ZELNA.T;\n");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err,
              "line 5, column 43: ORA-00001: unique constraint (ZELNA.SYS_C_T_1) violated\n");
    EXPECT_EQ(r.out, "Done.\nID\n--\n 1\n(1 row)\n");
}

TEST_F(Shell, LoadsCsvAndPrintsCsv) {
    run("--init data",
        "CREATE TABLE ZELNA.T (ID NUMBER PRIMARY KEY, NOME VARCHAR2(20), DIA DATE, VALOR "
        "NUMBER);\n");
    write("good.csv",
          "ID,NOME,DIA,VALOR\r\n1,\"Ipê, \"\"Sul\"\"\",2024-01-05,1.5\r\n2,,05/01/2024 "
          "10:30:00,\r\n");
    write("bad.csv", "ID,NOME\n3,ok\n4,um nome longo demais para a coluna\n");
    Outcome r = run("--csv --load ZELNA.T=good.csv data", "SELECT * FROM ZELNA.T ORDER BY ID;\n");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(
        r.out,
        "ID,NOME,DIA,VALOR\n1,\"Ipê, \"\"Sul\"\"\",2024-01-05,1.5\n2,,2024-01-05 10:30:00,\n");
    r = run("--csv --load ZELNA.T=bad.csv data", "SELECT COUNT(*) N FROM ZELNA.T;\n");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err,
              "ORA-12899: bad.csv line 3: value too large for column \"ZELNA\".\"T\".\"NOME\"\n");
    r = run("--csv data", "SELECT COUNT(*) N FROM ZELNA.T;\n");
    EXPECT_EQ(r.out, "N\n2\n");
}

// A UTF-8 byte-order mark at the very start of the file, as spreadsheets write one, is no part of
// the header's first column; the same bytes elsewhere are the data's.
TEST_F(Shell, LoadsACsvThatStartsWithAByteOrderMark) {
    run("--init data", "CREATE TABLE ZELNA.T (ID NUMBER PRIMARY KEY, NOME VARCHAR2(20));\n");
    const std::string mark = "\xEF\xBB\xBF";
    const struct {
        const char* file;
        std::string text;
        int exitCode;
        std::string err;
    } cases[] = {
        {"marked.csv", mark + "ID,NOME\r\n1,Ipê\r\n", 0, ""},
        {"quoted.csv", mark + "\"ID\",NOME\n2,\"" + mark + "Sul\"\n", 0, ""},
        {"only.csv", mark, 1, "ORA-29283: invalid file operation: only.csv is empty\n"},
        {"twice.csv", mark + mark + "ID,NOME\n3,x\n", 1,
         "ORA-00904: \"" + mark + "ID\": invalid identifier\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        write(c.file, c.text);
        const Outcome r = run(std::string("--load ZELNA.T=") + c.file + " data", "");
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_EQ(r.err, c.err);
    }
    EXPECT_EQ(run("--csv data", "SELECT ID, NOME, LENGTH(NOME) N FROM ZELNA.T ORDER BY ID;\n").out,
              "ID,NOME,N\n1,Ipê,3\n2," + mark + "Sul,4\n");
}

// Whole numbers of up to 19 digits are loaded as they are written, from 9e15 up too, with a point
// or an exponent as well; a larger one as its literal is read, which finds it.
TEST_F(Shell, LoadsWholeNumbersExactly) {
    run("--init data",
        "CREATE TABLE ZELNA.T (ID NUMBER(4) PRIMARY KEY, N NUMBER(19), M NUMBER);\n");
    write("rows.csv",
          "ID,N,M\n1,9223372036854775807,-9223372036854775807\n2,9000000000000001,"
          "1000000000000000001\n3,+0009007199254740993,2.5\n4,-9223372036854775808,"
          "9223372036854775806.0\n5,9.000000000000000017e18,12345678901234567890\n");
    const Outcome r =
        run("--csv --load ZELNA.T=rows.csv data",
            "SELECT ID, TO_CHAR(N) N, TO_CHAR(M) M FROM ZELNA.T ORDER BY ID;\n"
            "SELECT N, M FROM ZELNA.T ORDER BY ID;\n"
            "SELECT ID FROM ZELNA.T WHERE M = 12345678901234567890 OR M = 9223372036854775806;\n");
    EXPECT_EQ(r.err, "");
    // The shell prints the stored numbers with all their digits as well.
    EXPECT_EQ(r.out,
              "ID,N,M\n1,9223372036854775807,-9223372036854775807\n2,9000000000000001,"
              "1000000000000000001\n3,9007199254740993,2.5\n4,-9223372036854775808,"
              "9223372036854775806\n5,9000000000000000017,12345678901234600000\n"
              "N,M\n9223372036854775807,-9223372036854775807\n9000000000000001,"
              "1000000000000000001\n9007199254740993,2.5\n-9223372036854775808,"
              "9223372036854775806\n9000000000000000017,12345678901234600000\n"
              "ID\n4\n5\n");
}

TEST_F(Shell, TextThatIsNotUtf8IsRefusedAndNothingOfItsLoadStays) {
    run("--init data", "CREATE TABLE ZELNA.T (ID NUMBER PRIMARY KEY, NOME VARCHAR2(20));\n");
    write("rows.csv",
          "ID,NOME\n1,Ipê\n2,Fran\xE7"
          "a\n3,ok\n");
    write("header.csv", "ID,N\xD3ME\n1,ok\n");
    const struct {
        const char* arguments;
        std::string script;
        const char* err;
    } cases[] = {
        {"--load ZELNA.T=rows.csv data", "",
         "ORA-29275: rows.csv line 3: column NOME: partial multibyte character\n"},
        {"--load ZELNA.T=header.csv data", "",
         "ORA-29275: header.csv line 1: column 2: partial multibyte character\n"},
        {"data",
         "INSERT INTO ZELNA.T VALUES (1, 'a');\nINSERT INTO ZELNA.T\n  VALUES (2, 'Fran\xE7"
         "a');\nSELECT COUNT(*) N FROM ZELNA.T;\n",
         "line 2: ORA-29275: partial multibyte character at line 2, column 19\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const Outcome r = run(c.arguments, c.script);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, c.err);
    }
    const Outcome r = run("--csv data", "SELECT ID, NOME FROM ZELNA.T;\n");
    EXPECT_EQ(r.out, "ID,NOME\n1,a\n");
}

// A file dumped and restored with the stock tools, as a backup of its rows is: its rows come back,
// its user version does not.
void dumpAndRestore(const std::string& from, const std::string& to) {
    const std::string dump = to + ".sql";
    ASSERT_EQ(std::system(("sqlite3 '" + from + "' .dump > '" + dump + "'").c_str()), 0);
    std::filesystem::remove(to);
    ASSERT_EQ(std::system(("sqlite3 '" + to + "' < '" + dump + "'").c_str()), 0);
    std::filesystem::remove(dump);
}

// Writes over a page of a file.
void damagePage(const std::string& file, long long page) {
    constexpr long long kPageSize = 4096;
    std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
    out.seekp((page - 1) * kPageSize);
    const std::string garbage(kPageSize, '\xff');
    out.write(garbage.data(), kPageSize);
}

// The shell refuses to open an installation whose files are damaged, or not of one installation,
// before anything writes: the statement that would write does not run, the data file is left as
// it was, and the refusal names the file. A sequence file or a data file restored without the
// installation's number is given it back when the sequences fit the data.
TEST_F(Shell, RefusesBeforeItWritesAnInstallationWhoseFilesAreDamagedOrOfAnother) {
    const std::string make =
        "CREATE TABLE ZELNA.T (ID NUMBER PRIMARY KEY, N NUMBER);\n"
        "CREATE SEQUENCE ZELNA.SQ;\n";
    run("--init data", make + "INSERT INTO ZELNA.T SELECT ZELNA.SQ.NEXTVAL, 0 FROM DUAL;\n" +
                           "INSERT INTO ZELNA.T SELECT ZELNA.SQ.NEXTVAL, 0 FROM DUAL;\n");
    run("--init other", make);
    const std::string data = root + "/data", other = root + "/other";
    std::filesystem::copy(data, root + "/intact");
    const struct {
        const char* what;
        std::function<void()> damage;
        std::string refusal;  // the start of standard error; empty when it opens
    } cases[] = {
        {"a damaged page of the sequence file", [&] { damagePage(data + "/sequences.db", 2); },
         "ORA-01578: ORACLE data block corrupted (file " + data + "/sequences.db)\n"},
        {"a damaged page of the sequence file's index that still reads as one",
         [&] {
             std::fstream file(data + "/sequences.db",
                               std::ios::in | std::ios::out | std::ios::binary);
             std::stringstream bytes;
             bytes << file.rdbuf();
             constexpr std::size_t kPageSize = 4096;
             const std::size_t indexPage = 2 * kPageSize;  // the third page, after the table's
             const std::size_t name = bytes.str().find("ZELNA.SQ", indexPage);
             ASSERT_LT(name, indexPage + kPageSize);
             file.seekp(static_cast<std::streamoff>(name));
             file.write("ZELNA.SX", 8);
         },
         "ORA-01578: ORACLE data block corrupted (file " + data + "/sequences.db)\n"},
        {"the data file of another installation",
         [&] {
             std::filesystem::copy_file(other + "/zelna.db", data + "/zelna.db",
                                        std::filesystem::copy_options::overwrite_existing);
         },
         "ORA-01122: database file data/zelna.db failed verification check - it and the "
         "sequence file data/sequences.db are files of two installations"},
        {"another installation's sequence file restored from a dump",
         [&] { dumpAndRestore(other + "/sequences.db", data + "/sequences.db"); },
         "ORA-01122: database file data/sequences.db failed verification check - a sequence "
         "file without the installation's number that does not fit the data of data/zelna.db: "
         "ZELNA.SQ would hand out 1 again, values up to 2 were handed out\n"},
        {"its data file restored from a dump beside another installation's sequence file",
         [&] {
             std::filesystem::copy_file(other + "/sequences.db", data + "/sequences.db",
                                        std::filesystem::copy_options::overwrite_existing);
             dumpAndRestore(root + "/intact/zelna.db", data + "/zelna.db");
         },
         "ORA-01122: database file data/zelna.db failed verification check - a data file "
         "without the installation's number that does not fit the sequence file "
         "data/sequences.db: ZELNA.SQ would hand out 1 again, values up to 2 were handed out\n"},
        {"its own data file restored from a dump",
         [&] { dumpAndRestore(root + "/intact/zelna.db", data + "/zelna.db"); }, ""},
        {"its own sequence file restored from a dump",
         [&] { dumpAndRestore(root + "/intact/sequences.db", data + "/sequences.db"); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(data);
        std::filesystem::copy(root + "/intact", data);
        c.damage();
        const std::string before = read("data/zelna.db");
        const Outcome r = run("data", "UPDATE ZELNA.T SET N = N + 1;\n");
        if (c.refusal.empty()) {
            EXPECT_EQ(r.err, "");
            EXPECT_EQ(r.out, "2 rows changed.\n");
            EXPECT_EQ(stockShell(data + "/sequences.db", "PRAGMA user_version"),
                      stockShell(data + "/zelna.db", "PRAGMA user_version"));
            EXPECT_NE(stockShell(data + "/sequences.db", "PRAGMA user_version"), "0\n");
            continue;
        }
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err.rfind(c.refusal, 0), 0u) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(read("data/zelna.db") == before);  // byte for byte, not shown
        EXPECT_FALSE(std::filesystem::exists(data + "/zelna.db-wal"));
    }
}

// A copy of an installation taken while its data file's write-ahead log held a commit, in a
// folder the shell may not write: without the log's index, or with a log or an index the shell
// may not read, the shell names the file and says what to do.
TEST_F(Shell, AReadOnlyCopyWithALogButNoIndexIsToldByNameWithWhatToDo) {
    run("--init data", "CREATE TABLE ZELNA.T (ID NUMBER PRIMARY KEY);\n");
    const std::string data = root + "/data", taken = root + "/taken", copy = root + "/copy";
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((data + "/zelna.db").c_str(), &db), SQLITE_OK);
        sqlite3_exec(db, "PRAGMA wal_autocheckpoint = 0", nullptr, nullptr, nullptr);
        ASSERT_EQ(sqlite3_exec(db, "INSERT INTO \"ZELNA.T\" VALUES (1)", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        std::filesystem::create_directory(taken);
        for (const char* file :
             {"zelna.db", "zelna.db-wal", "zelna.db-shm", "sequences.db", "zelna.lock"})
            std::filesystem::copy_file(data + "/" + file, taken + "/" + file);
        sqlite3_close(db);
    }
    ASSERT_GT(std::filesystem::file_size(taken + "/zelna.db-wal"), 0u);
    using std::filesystem::perms;
    const perms readable = perms::owner_read | perms::group_read | perms::others_read;
    const perms entered = readable | perms::owner_exec | perms::group_exec | perms::others_exec;
    std::filesystem::permissions(root, perms::others_read | perms::others_exec,
                                 std::filesystem::perm_options::add);
    const struct {
        const char* what;
        const char* leftOut;     // not copied
        const char* unreadable;  // copied, and no one may read it
        std::string refusal;
    } cases[] = {
        {"a log without its index", "zelna.db-shm", nullptr,
         "ORA-01034: ORACLE not available: cannot read copy/zelna.db: its write-ahead log "
         "copy/zelna.db-wal is read through the index copy/zelna.db-shm, which is missing "
         "and cannot be made in copy - open the installation once with the right to write "
         "its folder, which writes the log into the file, or copy the folder to one this "
         "process may write\n"},
        {"an index it may not read", nullptr, "zelna.db-shm",
         "ORA-01034: ORACLE not available: cannot read copy/zelna.db-shm, the index of the "
         "write-ahead log of copy/zelna.db: Permission denied - give this process the right to "
         "read it\n"},
        {"a log it may not read", "zelna.db-shm", "zelna.db-wal",
         "ORA-01034: ORACLE not available: cannot read copy/zelna.db-wal, the write-ahead log of "
         "copy/zelna.db: Permission denied - give this process the right to read it\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (std::filesystem::exists(copy))
            std::filesystem::permissions(copy, perms::owner_all);
        std::filesystem::remove_all(copy);
        std::filesystem::copy(taken, copy);
        if (c.leftOut)
            std::filesystem::remove(copy + "/" + c.leftOut);
        for (const auto& entry : std::filesystem::directory_iterator(copy))
            std::filesystem::permissions(entry.path(), readable);
        if (c.unreadable)
            std::filesystem::permissions(copy + "/" + c.unreadable, perms::none);
        std::filesystem::permissions(copy, entered);
        const Outcome r = run("copy", "SELECT COUNT(*) N FROM ZELNA.T;\n", true);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, c.refusal);
    }
    std::filesystem::permissions(copy, perms::owner_all);
}

// A number stored into a DATE column, or a date into a NUMBER column, is refused and leaves
// nothing; a text in the session's date format is read as a date.
TEST_F(Shell, RefusesANumberIntoADateColumnAndADateIntoANumberColumn) {
    const Outcome r =
        run("--init data",
            "CREATE TABLE ZELNA.T (ID NUMBER PRIMARY KEY, DIA DATE, VALOR NUMBER(12,2));\n"
            "INSERT INTO ZELNA.T (ID, DIA) VALUES (1, 45000);\n"
            "INSERT INTO ZELNA.T (ID, VALOR) VALUES (1, SYSDATE);\n"
            "INSERT INTO ZELNA.T (ID, DIA, VALOR) VALUES (1, '15/03/2023', '12,5');\n"
            "INSERT INTO ZELNA.T (ID, DIA, VALOR) VALUES (1, '15/03/2023', 12.5);\n"
            "UPDATE ZELNA.T SET VALOR = DIA + 1;\n"
            "UPDATE ZELNA.T SET DIA = VALOR;\n"
            "UPDATE ZELNA.T SET VALOR = SYSDATE - DIA, DIA = DIA + 1;\n"
            "SELECT ID, DIA, SIGN(VALOR) S FROM ZELNA.T;\n");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err,
              "line 2: ORA-00932: inconsistent datatypes: expected DATE got NUMBER\n"
              "line 3: ORA-00932: inconsistent datatypes: expected NUMBER got DATE\n"
              "line 4: ORA-01722: invalid number\n"
              "line 6: ORA-00932: inconsistent datatypes: expected NUMBER got DATE\n"
              "line 7: ORA-00932: inconsistent datatypes: expected DATE got NUMBER\n");
    EXPECT_EQ(r.out,
              "Done.\n1 row changed.\n1 row changed.\nID DIA        S\n-- ---------- -\n 1 "
              "16/03/2023 1\n(1 row)\n");
}

// DDL as Oracle's exports write it, a named NOT NULL with its state, is taken, and the
// constraint is dropped by its name.
TEST_F(Shell, ReplaysANamedNotNullAndDropsItByItsName) {
    const Outcome r =
        run("--init data",
            "CREATE TABLE ZELNA.T (\"ID\" NUMBER CONSTRAINT \"NN_ID\" NOT NULL ENABLE,\n"
            "  \"NOME\" VARCHAR2(20) CONSTRAINT \"NL_NOME\" NULL);\n"
            "INSERT INTO ZELNA.T (NOME) VALUES ('a');\n"
            "ALTER TABLE ZELNA.T DROP CONSTRAINT NN_ID;\n"
            "INSERT INTO ZELNA.T (NOME) VALUES ('b');\n"
            "SELECT COUNT(*) N FROM ZELNA.T WHERE ID IS NULL;\n");
    EXPECT_EQ(r.err, "line 3: ORA-01400: cannot insert NULL into (\"ZELNA\".\"T\".\"ID\")\n");
    EXPECT_EQ(r.out, "Done.\nDone.\n1 row changed.\nN\n-\n1\n(1 row)\n");
}

TEST_F(Shell, AnErrorPrintsTheOracleTextAndFailsTheExitCode) {
    struct Case {
        const char* arguments;
        const char* script;
        int exitCode;
        const char* out;
        const char* err;
    };
    const Case cases[] = {
        {"--init data", "SELECT * FROM ZELNA.NADA;\nSELECT 1 UM FROM DUAL;\n", 1,
         "UM\n--\n 1\n(1 row)\n", "line 1: ORA-00942: table or view does not exist\n"},
        {"data",
         "CREATE SEQUENCE ZELNA.S START WITH 1e19;\nCREATE SEQUENCE ZELNA.S START WITH 1e400;\n"
         "SELECT 1 UM FROM DUAL;\n",
         1, "UM\n--\n 1\n(1 row)\n",
         "line 1: ORA-04008: START WITH cannot be more than MAXVALUE\n"
         "line 2: ORA-01426: numeric overflow\n"},
        {"data", "BEGIN\n  ZELNA.NADA;\nEND;\n/\n", 1, "",
         "line 1: ORA-06550: line 2, column 3:\nPLS-00201: identifier 'ZELNA.NADA' must be "
         "declared\n"},
        {"--init data", "", 1, "",
         "ORA-01501: CREATE DATABASE failed: data already holds an installation\n"},
        {"nowhere", "", 1, "", "ORA-01034: ORACLE not available: no installation in nowhere\n"},
        {"", "", 2, "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const Outcome r = run(c.arguments, c.script);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_EQ(r.out, c.out);
        if (c.err)
            EXPECT_EQ(r.err, c.err);
        else
            EXPECT_NE(r.err.find("Usage: zelna-sql"), std::string::npos);
    }
}

}  // namespace
