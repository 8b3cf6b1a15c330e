// The files of an installation: an emptied or truncated data or sequence file is refused on open,
// naming the file, and left as it was; the data file is a plain SQLite database whose checks and
// indexes the stock tools evaluate, while the engine still keeps every check, those of data files
// made before included.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/platform/oracle/fixture.h"

namespace ora::testing {
namespace {

namespace fs = std::filesystem;

class InstallationFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        char name[] = "/tmp/zelna-files-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        root = name;
        directory = root + "/data";
    }
    void TearDown() override { fs::remove_all(root); }

    static std::string contents(const std::string& file) {
        std::ostringstream text;
        text << std::ifstream(file, std::ios::binary).rdbuf();
        return text.str();
    }

    // The stock sqlite3 shell's answer to a command on a database file.
    static std::string stockShell(const std::string& file, const std::string& command) {
        const std::string line = "sqlite3 '" + file + "' \"" + command + "\" 2>&1";
        std::string out;
        if (FILE* pipe = ::popen(line.c_str(), "r")) {
            char buffer[256];
            while (std::fgets(buffer, sizeof buffer, pipe))
                out += buffer;
            ::pclose(pipe);
        }
        return out;
    }

    std::string root, directory;
};

TEST_F(InstallationFiles, AnEmptiedOrTruncatedFileIsRefusedAndLeftAsItWas) {
    {
        Session session(Installation::create(directory));
        session.execute("CREATE TABLE ZELNA.T (ID NUMBER PRIMARY KEY, TEXTO VARCHAR2(4000))");
        for (int id = 1; id <= 20; ++id)
            session.execute("INSERT INTO ZELNA.T VALUES (:ID, RPAD('x', 3000, 'x'))", {{"ID", id}});
        session.execute("CREATE SEQUENCE ZELNA.SQ");
    }
    fs::copy(directory, root + "/intact");
    const struct {
        const char* file;
        long long size;  // what is left of it; -1: half its bytes
        const char* reason;
    } cases[] = {
        {"zelna.db", 0, "the file is empty"},
        {"sequences.db", 0, "the file is empty"},
        {"zelna.db", 50, "the file is truncated"},
        {"zelna.db", -1, "the file is truncated: "},
        {"sequences.db", -1, "the file is truncated: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " cut to " + std::to_string(c.size));
        fs::remove_all(directory);
        fs::copy(root + "/intact", directory);
        const std::string file = directory + "/" + c.file;
        fs::resize_file(file, c.size >= 0 ? c.size : fs::file_size(file) / 2);
        const std::string before = contents(file);
        std::string outcome;
        try {
            Installation::open(directory);
        } catch (const Error& e) {
            outcome = e.what();
        }
        EXPECT_EQ(
            outcome.rfind(
                "ORA-01122: database file " + file + " failed verification check - " + c.reason, 0),
            0u)
            << outcome;
        EXPECT_TRUE(contents(file) == before);  // byte for byte, not shown
        EXPECT_FALSE(fs::exists(file + "-wal"));
    }
}

TEST_F(InstallationFiles, TheStockToolsCheckTheDataFileAndTheEngineKeepsEveryCheck) {
    auto installation = Installation::create(directory);
    {
        Session session(installation);
        session.execute(
            "CREATE TABLE ZELNA.NOTA (ID NUMBER(6) PRIMARY KEY, NOME VARCHAR2(4), DIA DATE, "
            "CONSTRAINT CK_NOTA_DIA CHECK (DIA = TRUNC(DIA)), "
            "CONSTRAINT CK_NOTA_NOME CHECK (NOME = UPPER(NOME)))");
        session.execute("CREATE INDEX ZELNA.IX_NOTA_DIA ON ZELNA.NOTA (TRUNC(DIA))");
        const struct {
            std::string nome;
            Value dia;
            const char* expected;
        } rows[] = {
            {"AÇÃO", Date{45296}, "rows:1"},
            {std::string("A\0B", 3), Date{45297}, "rows:1"},
            {std::string("ABC\0E", 5), Date{45297},
             "ORA-12899: value too large for column \"ZELNA\".\"NOTA\".\"NOME\""},
            {"AÇÃOÉ", Date{45297},
             "ORA-12899: value too large for column \"ZELNA\".\"NOTA\".\"NOME\""},
            {"ação", Date{45297}, "ORA-02290: check constraint (ZELNA.CK_NOTA_NOME) violated"},
            {"AB", Date{45297.5}, "ORA-02290: check constraint (ZELNA.CK_NOTA_DIA) violated"},
        };
        int id = 0;
        for (const auto& r : rows)
            EXPECT_EQ(render(session, "INSERT INTO ZELNA.NOTA VALUES (:ID, :NOME, :DIA)",
                             {{"ID", ++id}, {"NOME", r.nome}, {"DIA", r.dia}}),
                      r.expected)
                << id;
        EXPECT_EQ(render(session, "UPDATE ZELNA.NOTA SET NOME = 'açã' WHERE ID = 1"),
                  "ORA-02290: check constraint (ZELNA.CK_NOTA_NOME) violated");
        EXPECT_EQ(render(session, "SELECT ID FROM ZELNA.NOTA WHERE TRUNC(DIA) = :DIA",
                         {{"DIA", Date{45297}}}),
                  "ID:N\n2");
    }
    for (const char* file : {"zelna.db", "sequences.db"})
        EXPECT_EQ(stockShell(directory + "/" + file, "PRAGMA integrity_check"), "ok\n") << file;
    EXPECT_EQ(stockShell(directory + "/zelna.db", ".backup '" + root + "/copy.db'"), "");
    EXPECT_EQ(stockShell(root + "/copy.db", "PRAGMA integrity_check"), "ok\n");
    EXPECT_EQ(stockShell(root + "/copy.db", "SELECT COUNT(*) FROM \\\"ZELNA.NOTA\\\""), "2\n");

    // A table of a data file made before, whose length check calls the engine's own function
    // (declared here for the statement that makes it, as the engine declared it then).
    sqlite3* file = nullptr;
    ASSERT_EQ(sqlite3_open((directory + "/zelna.db").c_str(), &file), SQLITE_OK);
    sqlite3_create_function(
        file, "ora_length", 1, SQLITE_UTF8, nullptr,
        [](sqlite3_context* context, int, sqlite3_value**) { sqlite3_result_null(context); },
        nullptr, nullptr);
    EXPECT_EQ(sqlite3_exec(file,
                           "CREATE TABLE \"ZELNA.ANTIGA\" (\"NOME\" VARCHAR2(2) CONSTRAINT "
                           "\"ZELNA$LENGTH$NOME\" CHECK (length(CAST(\"NOME\" AS BLOB)) <= 2 OR "
                           "ora_length(\"NOME\") <= 2))",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(file);
    installation.reset();
    Session session(Installation::open(directory));
    EXPECT_EQ(render(session, "INSERT INTO ZELNA.ANTIGA VALUES ('ÇÃ')"), "rows:1");
    EXPECT_EQ(render(session, "INSERT INTO ZELNA.ANTIGA VALUES ('ÇÃO')"),
              "ORA-12899: value too large for column \"ZELNA\".\"ANTIGA\".\"NOME\"");
}

}  // namespace
}  // namespace ora::testing
