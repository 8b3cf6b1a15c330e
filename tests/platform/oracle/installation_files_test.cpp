// The files of an installation: an emptied, truncated or damaged data or sequence file, a file of
// another program or installation in their place, and a damaged lock file are refused, naming the
// file, and left as they were; the data file is a plain SQLite database whose checks and indexes
// the stock tools evaluate, while the engine still keeps every check, those of data files made
// before included; a session that cannot open a file of its installation leaves none open.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include "platform/oracle/sqlite_handles.h"
#include "tests/platform/oracle/fixture.h"
#include "tests/platform/oracle/stock_shell.h"

namespace ora::testing {
namespace {

namespace fs = std::filesystem;

std::string contents(const std::string& file) {
    std::ostringstream text;
    text << std::ifstream(file, std::ios::binary).rdbuf();
    return text.str();
}

class InstallationFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        char name[] = "/tmp/zelna-files-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        root = name;
        directory = root + "/data";
    }
    void TearDown() override { fs::remove_all(root); }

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

// Every entry of a folder: a file's bytes, or what else stands there.
std::map<std::string, std::string> entries(const std::string& folder) {
    std::map<std::string, std::string> found;
    for (const auto& entry : fs::directory_iterator(folder))
        found[entry.path().filename()] =
            entry.is_regular_file() ? contents(entry.path()) : std::string("not a file");
    return found;
}

// The root page of a table of a closed installation's data file, read as it stands.
long long rootPage(const std::string& file, const std::string& table) {
    SqliteConnection db;
    sqlite3_open_v2(("file:" + file + "?immutable=1").c_str(), db.receive(),
                    SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    SqliteStatement stmt;
    sqlite3_prepare_v2(db.get(), "SELECT rootpage FROM sqlite_master WHERE name = ?1", -1,
                       stmt.receive(), nullptr);
    sqlite3_bind_text(stmt.get(), 1, table.c_str(), -1, SQLITE_TRANSIENT);
    return sqlite3_step(stmt.get()) == SQLITE_ROW ? sqlite3_column_int64(stmt.get(), 0) : 0;
}

// Writes bytes over a file from `at`.
void overwrite(const std::string& file, long long at, const std::string& bytes) {
    std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
    out.seekp(at);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST_F(InstallationFiles, AFileOfAnotherProgramOrInstallationOrADamagedOneIsRefusedByName) {
    constexpr long long kPageSize = 4096;
    {
        Session session(Installation::create(directory));
        session.execute("CREATE TABLE ZELNA.T (ID NUMBER PRIMARY KEY, TEXTO VARCHAR2(4000))");
        session.execute("CREATE SEQUENCE ZELNA.SQ");
        for (int id = 1; id <= 20; ++id)
            session.execute("INSERT INTO ZELNA.T VALUES (ZELNA.SQ.NEXTVAL, RPAD('x', 3000, 'x'))");
    }
    const std::string intact = root + "/intact", crashed = root + "/crashed";
    fs::copy(directory, intact);
    {
        // The files as a crash leaves them: the last commit still in the data file's log.
        Session session(Installation::open(directory));
        session.execute("INSERT INTO ZELNA.T SELECT ID + 20, 'y' || TEXTO FROM ZELNA.T");
        fs::copy(directory, crashed);
    }
    ASSERT_GT(fs::file_size(crashed + "/zelna.db-wal"), 0u);
    Session(Installation::create(root + "/other")).execute("CREATE SEQUENCE ZELNA.SQ");
    const std::string program = root + "/program.db";
    SqliteConnection db;
    sqlite3_open(program.c_str(), db.receive());
    sqlite3_exec(db.get(),
                 "CREATE TABLE CLIENTE (ID INTEGER PRIMARY KEY, NOME TEXT);"
                 "INSERT INTO CLIENTE VALUES (1, 'Maria')",
                 nullptr, nullptr, nullptr);
    db.reset();
    const long long tablePage = rootPage(intact + "/zelna.db", "ZELNA.T");
    ASSERT_GT(tablePage, 1);

    using Damage = std::function<void(const std::string& directory)>;
    const auto replace = [](const std::string& file, const std::string& by) {
        return [file, by](const std::string& d) {
            fs::copy_file(by, d + "/" + file, fs::copy_options::overwrite_existing);
        };
    };
    const struct {
        const char* what;
        const std::string& base;
        Damage damage;
        const char* statement;  // run once the installation opened, if any
        const char* expected;   // the start of the failure, DIR for the data directory
    } cases[] = {
        {"another program's database as the data file", intact, replace("zelna.db", program),
         nullptr,
         "ORA-01122: database file DIR/zelna.db failed verification check - not a data file of "
         "this server"},
        {"another program's database as the sequence file", intact,
         replace("sequences.db", program), nullptr,
         "ORA-01122: database file DIR/sequences.db failed verification check - not a sequence "
         "file of this server"},
        {"the sequence file of another installation", intact,
         replace("sequences.db", root + "/other/sequences.db"), nullptr,
         "ORA-01122: database file DIR/zelna.db failed verification check - it and the sequence "
         "file DIR/sequences.db are files of two installations"},
        {"the data file of another installation", intact,
         replace("zelna.db", root + "/other/zelna.db"), nullptr,
         "ORA-01122: database file DIR/zelna.db failed verification check - it and the sequence "
         "file DIR/sequences.db are files of two installations"},
        {"a FIFO as the data file", intact,
         [](const std::string& d) {
             fs::remove(d + "/zelna.db");
             ::mkfifo((d + "/zelna.db").c_str(), 0644);
         },
         nullptr,
         "ORA-01122: database file DIR/zelna.db failed verification check - not a regular file"},
        {"the data file cut short beside its log", crashed,
         [](const std::string& d) {
             fs::resize_file(d + "/zelna.db", fs::file_size(d + "/zelna.db") / 2);
         },
         nullptr,
         "ORA-01122: database file DIR/zelna.db failed verification check - the file is "
         "truncated: "},
        {"damaged pages of the schema behind a good header", intact,
         [](const std::string& d) {
             overwrite(d + "/zelna.db", 100, std::string(kPageSize - 100, '\xff'));
         },
         nullptr, "ORA-01578: ORACLE data block corrupted (file DIR/zelna.db)"},
        {"a damaged page of a table", intact,
         [tablePage](const std::string& d) {
             overwrite(d + "/zelna.db", (tablePage - 1) * kPageSize,
                       std::string(kPageSize, '\xff'));
         },
         "UPDATE ZELNA.T SET TEXTO = 'z'",
         "ORA-01578: ORACLE data block corrupted (file DIR/zelna.db)"},
        {"a damaged page of the sequences' table, found before anything writes", intact,
         [](const std::string& d) {
             overwrite(d + "/sequences.db",
                       (rootPage(d + "/sequences.db", "SEQUENCES") - 1) * kPageSize,
                       std::string(kPageSize, '\xff'));
         },
         nullptr, "ORA-01578: ORACLE data block corrupted (file DIR/sequences.db)"},
        {"a damaged page of the sequences' index that still reads as one, which would hide the "
         "sequence",
         intact,
         [](const std::string& d) {
             const std::string file = d + "/sequences.db";
             const long long page = rootPage(file, "sqlite_autoindex_SEQUENCES_1") - 1;
             const std::size_t name =
                 contents(file).find("ZELNA.SQ", static_cast<std::size_t>(page * kPageSize));
             ASSERT_LT(name, static_cast<std::size_t>((page + 1) * kPageSize));
             overwrite(file, static_cast<long long>(name), "ZELNA.SX");
         },
         nullptr, "ORA-01578: ORACLE data block corrupted (file DIR/sequences.db)"},
        {"a lock file of text", intact,
         [](const std::string& d) {
             std::ofstream(d + "/zelna.lock", std::ios::trunc) << "not the writers' queue\n";
         },
         nullptr,
         "ORA-01034: ORACLE not available: the writers' queue DIR/zelna.lock is damaged - remove "
         "it while no program has the installation open"},
        {"a lock file of garbage numbers", intact,
         [](const std::string& d) {
             std::ofstream(d + "/zelna.lock", std::ios::trunc) << std::string(16, '\xab');
         },
         nullptr,
         "ORA-01034: ORACLE not available: the writers' queue DIR/zelna.lock is damaged - remove "
         "it while no program has the installation open"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(directory);
        fs::copy(c.base, directory);
        c.damage(directory);
        auto before = entries(directory);
        std::string outcome;
        try {
            Session session(Installation::open(directory));
            if (c.statement)
                session.execute(c.statement);
        } catch (const Error& e) {
            outcome = e.what();
        }
        std::string expected = c.expected;
        for (std::size_t at; (at = expected.find("DIR")) != std::string::npos;)
            expected.replace(at, 3, directory);
        EXPECT_EQ(outcome.rfind(expected, 0), 0u) << outcome;
        auto after = entries(directory);
        if (c.statement) {  // a writer draws its ticket of the writers' queue
            before.erase("zelna.lock");
            after.erase("zelna.lock");
        }
        EXPECT_TRUE(after == before);  // byte for byte, not shown
    }

    // The files a crash left open with the last commit, the crash in the middle of writing the
    // log back into the data file or not: the log holds the pages the data file lacks.
    const std::string written = root + "/written";
    fs::copy(crashed, written);
    sqlite3_open((written + "/zelna.db").c_str(), db.receive());
    sqlite3_exec(db.get(), "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    db.reset();
    for (const bool midway : {false, true}) {
        SCOPED_TRACE(midway ? "midway" : "before");
        fs::remove_all(directory);
        fs::copy(crashed, directory);
        if (midway) {  // the first page written back, counting pages the file does not hold yet
            overwrite(directory + "/zelna.db", 0,
                      contents(written + "/zelna.db").substr(0, kPageSize));
            ASSERT_LT(fs::file_size(directory + "/zelna.db"), fs::file_size(written + "/zelna.db"));
        }
        Session session(Installation::open(directory));
        EXPECT_EQ(render(session, "SELECT COUNT(*) N FROM ZELNA.T WHERE TEXTO LIKE 'y%'"),
                  "N:N\n20");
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
    SqliteConnection file;
    ASSERT_EQ(sqlite3_open((directory + "/zelna.db").c_str(), file.receive()), SQLITE_OK);
    sqlite3_create_function(
        file.get(), "ora_length", 1, SQLITE_UTF8, nullptr,
        [](sqlite3_context* context, int, sqlite3_value**) { sqlite3_result_null(context); },
        nullptr, nullptr);
    EXPECT_EQ(sqlite3_exec(file.get(),
                           "CREATE TABLE \"ZELNA.ANTIGA\" (\"NOME\" VARCHAR2(2) CONSTRAINT "
                           "\"ZELNA$LENGTH$NOME\" CHECK (length(CAST(\"NOME\" AS BLOB)) <= 2 OR "
                           "ora_length(\"NOME\") <= 2))",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    file.reset();
    installation.reset();
    Session session(Installation::open(directory));
    EXPECT_EQ(render(session, "INSERT INTO ZELNA.ANTIGA VALUES ('ÇÃ')"), "rows:1");
    EXPECT_EQ(render(session, "INSERT INTO ZELNA.ANTIGA VALUES ('ÇÃO')"),
              "ORA-12899: value too large for column \"ZELNA\".\"ANTIGA\".\"NOME\"");
}

// How many files this process has open.
std::ptrdiff_t openFiles() {
    return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator());
}

// A session opens the data file first, then the sequence file: when the second cannot be opened,
// the first is closed again. The storage engine may keep a closed file open for its next opening
// while another connection of the process holds a lock on it (the installation's own does), so
// the files are counted after a first failed opening.
TEST_F(InstallationFiles, ASessionThatCannotOpenTheSequenceFileLeavesTheDataFileClosed) {
    auto installation = Installation::create(directory);
    fs::remove(directory + "/sequences.db");
    fs::create_directory(directory + "/sequences.db");
    const auto failedOpening = [&] {
        try {
            Session session(installation);
        } catch (const Error& e) {
            return e.code();
        }
        return 0;
    };
    ASSERT_EQ(failedOpening(), 1034);
    const std::ptrdiff_t before = openFiles();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(failedOpening(), 1034);
    EXPECT_EQ(openFiles(), before);
}

}  // namespace
}  // namespace ora::testing
