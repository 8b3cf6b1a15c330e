// The storage engine's failures, told apart by their codes: constraints in Oracle's words, a full
// disk that leaves nothing half written, an installation this process may only read (its folder
// or one of its files), and waits for the write lock that end at the installation's lock timeout,
// the DDL's own failure reported when its transaction cannot begin again.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/oracle/sqlite_handles.h"
#include "tests/platform/oracle/fixture.h"
#include "tests/platform/oracle/full_disk.h"
#include "tests/platform/oracle/read_only_run.h"

namespace ora::testing {
namespace {

TEST(StorageErrors, ConstraintsAreToldApartByWhatTheStatementDid) {
    auto installation = Installation::inMemory();
    registerRoutines(*installation);
    Session session(installation);
    createSchema(session);
    const struct {
        const char* sql;
        const char* expected;
    } cases[] = {
        {"UPDATE ZELNA_PEC.GRUPO_ESPECIE SET ID_GRUPO_ESPECIE = 9 WHERE ID_GRUPO_ESPECIE = 1",
         "ORA-02292: integrity constraint (ZELNA_PEC.FK_BOLETIM_GRUPO) violated - child record "
         "found"},
        {"UPDATE ZELNA_FIS.EMPRESA SET RAZAO_SOCIAL = NULL WHERE CODIGO_EMPRESA = 1",
         "ORA-01407: cannot update (\"ZELNA_FIS\".\"EMPRESA\".\"RAZAO_SOCIAL\") to NULL"},
        {"BEGIN UPDATE ZELNA_PEC.BOLETIM_ABATE SET DATA = NULL; END;",
         "ORA-01407: cannot update (\"ZELNA_PEC\".\"BOLETIM_ABATE\".\"DATA\") to NULL"},
        {"DROP TABLE ZELNA_PEC.GRUPO_ESPECIE",
         "ORA-02449: unique/primary keys in table referenced by foreign keys"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(render(session, c.sql), c.expected) << c.sql;
    EXPECT_EQ(render(session, "SELECT COUNT(*) N FROM ZELNA_PEC.GRUPO_ESPECIE"), "N:N\n2");
}

// The rows of ZELNA.T.
long long rows(Session& session) {
    auto cursor = session.execute("SELECT COUNT(*) FROM ZELNA.T");
    cursor->next();
    return static_cast<long long>(cursor->value(0).number());
}

// Inserts rows of the text into ZELNA.T in one transaction, their ids from `first` on.
void insertRows(Session& session, const std::string& text, int first, int count) {
    session.beginTransaction();
    for (int id = first; id < first + count; ++id)
        session.execute("INSERT INTO ZELNA.T VALUES (:ID, :TEXTO)", {{"ID", id}, {"TEXTO", text}});
    session.commit();
}

TEST(StorageErrors, AFullDiskIsAnOracleErrorAndLeavesNothingHalfWritten) {
    FullDisk disk;
    auto installation = Installation::inMemory();
    Session session(installation);
    session.execute("CREATE TABLE ZELNA.T (ID NUMBER(6) PRIMARY KEY, TEXTO VARCHAR2(4000))");
    const std::string text(3000, 'x');
    insertRows(session, text, 1, 200);
    // Each way writes as much again as the table holds: more than the files have room for.
    const struct {
        const char* way;
        bool inTransaction;  // the client's transaction, which the failure rolls back
        bool mustRollBack;   // the client's unit of work, left until the client rolls it back
        void (*write)(Session&, const std::string& text);
    } ways[] = {
        {"one statement", false, false,
         [](Session& s, const std::string&) {
             s.execute("INSERT INTO ZELNA.T SELECT ID + 1000, TEXTO FROM ZELNA.T");
         }},
        {"a transaction whose commit fills the disk", true, false,
         [](Session& s, const std::string& text) { insertRows(s, text, 1001, 200); }},
        {"a transaction whose statement fills the disk", true, true,
         [](Session& s, const std::string& text) { insertRows(s, text, 1001, 2000); }},
        {"a sequence", false, false,
         [](Session& s, const std::string&) { s.execute("CREATE SEQUENCE ZELNA.SQ_CHEIO"); }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        disk.fill(true);
        std::string failure;
        try {
            w.write(session, text);
        } catch (const Error& e) {
            failure = e.what();
        }
        EXPECT_EQ(failure.rfind("ORA-01653: unable to extend ", 0), 0u) << failure;
        EXPECT_EQ(failure.find(" - the transaction was rolled back") != std::string::npos,
                  w.inTransaction);
        EXPECT_EQ(session.inTransaction(), w.mustRollBack);
        if (w.mustRollBack)
            session.rollback();
        disk.fill(false);
        EXPECT_EQ(rows(session), 200);
        session.execute("INSERT INTO ZELNA.T VALUES (999, 'x')");
        EXPECT_EQ(rows(session), 201);
        session.execute("DELETE FROM ZELNA.T WHERE ID = 999");
    }
}

// Once a full disk rolled back the transaction of a unit of work that goes on, nothing more runs
// in the unit, and nothing of it is committed, until the client rolls it back: neither the
// statements after the failure nor what a server routine writes after catching it.
TEST(StorageErrors, AUnitThatAFullDiskRolledBackStaysFailedUntilRolledBack) {
    FullDisk disk;
    // Inserts rows into ZELNA.T from `first` on, on a full disk, until one fails: its failure.
    const auto fillDisk = [&disk](Session& s, int first) {
        const std::string text(3000, 'x');
        std::string failure = "no failure";
        disk.fill(true);
        for (int id = first; id < first + 5000 && failure == "no failure"; ++id) {
            try {
                s.execute("INSERT INTO ZELNA.T VALUES (:ID, :TEXTO)",
                          {{"ID", id}, {"TEXTO", text}});
            } catch (const Error& e) {
                failure = e.what();
            }
        }
        disk.fill(false);
        return failure;
    };
    auto installation = Installation::inMemory();
    installation->registerProcedure("ZELNA.PKG_TESTE.ENCHE_E_SEGUE",
                                    [&fillDisk](Session& s, const std::vector<Value>&) {
                                        fillDisk(s, 7000);
                                        s.execute("INSERT INTO ZELNA.T VALUES (6000, 'depois')");
                                        return Value();
                                    });
    Session session(installation);
    session.execute("CREATE TABLE ZELNA.T (ID NUMBER(6) PRIMARY KEY, TEXTO VARCHAR2(4000))");
    insertRows(session, std::string(3000, 'x'), 1, 200);
    const char* const mustRollBack = "ORA-25402: transaction must roll back";

    session.beginTransaction();
    session.execute("INSERT INTO ZELNA.T VALUES (5000, 'cabeçalho')");
    const std::string failure = fillDisk(session, 1001);
    EXPECT_EQ(failure.rfind("ORA-01653: unable to extend table ZELNA.T: disk full", 0), 0u)
        << failure;
    EXPECT_NE(failure.find(" - the transaction was rolled back"), std::string::npos);
    for (const char* later :
         {"INSERT INTO ZELNA.T VALUES (5001, 'rodapé')", "SELECT COUNT(*) N FROM ZELNA.T",
          "BEGIN INSERT INTO ZELNA.T VALUES (5002, 'bloco'); END;", "COMMIT"})
        EXPECT_EQ(render(session, later), mustRollBack) << later;
    std::string committed = "committed";
    try {
        session.commit();
    } catch (const Error& e) {
        committed = e.what();
    }
    EXPECT_EQ(committed, mustRollBack);
    EXPECT_TRUE(session.inTransaction());
    session.rollback();
    EXPECT_FALSE(session.inTransaction());
    EXPECT_EQ(rows(session), 200);

    // A block that is a unit of its own, and one in the client's transaction.
    const char* block =
        "BEGIN INSERT INTO ZELNA.T VALUES (5000, 'cabeçalho'); ZELNA.PKG_TESTE.ENCHE_E_SEGUE; "
        "INSERT INTO ZELNA.T VALUES (5001, 'rodapé'); END;";
    EXPECT_EQ(render(session, block), mustRollBack);
    EXPECT_FALSE(session.inTransaction());
    EXPECT_EQ(rows(session), 200);
    session.beginTransaction();
    EXPECT_EQ(render(session, block), mustRollBack);
    EXPECT_EQ(render(session, "ROLLBACK"), "rows:0");
    EXPECT_FALSE(session.inTransaction());
    EXPECT_EQ(rows(session), 200);
    EXPECT_EQ(render(session, "INSERT INTO ZELNA.T VALUES (999, 'x')"), "rows:1");
    EXPECT_EQ(rows(session), 201);
}

// A full disk when an installation opens: even a query needs the shared-memory file of the
// write-ahead log, which cannot be made.
TEST(StorageErrors, AFullDiskAtOpenIsAnOracleError) {
    namespace fs = std::filesystem;
    FullDisk disk;
    char name[] = "/tmp/zelna-full-at-open-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    const std::string directory = name;
    {
        Session session(Installation::create(directory));
        session.execute("CREATE TABLE ZELNA.T (ID NUMBER PRIMARY KEY)");
        session.execute("INSERT INTO ZELNA.T VALUES (1)");
    }
    disk.fill(true);
    std::string failure;
    try {
        Session session(Installation::open(directory));
        failure = render(session, "SELECT ID FROM ZELNA.T");
    } catch (const Error& e) {
        failure = e.what();
    }
    EXPECT_EQ(failure,
              "ORA-27125: unable to create shared memory segment: no space left for the "
              "installation's shared-memory file");
    disk.fill(false);
    {
        Session session(Installation::open(directory));
        EXPECT_EQ(render(session, "SELECT ID FROM ZELNA.T"), "ID:N\n1");
    }
    fs::remove_all(directory);
}

TEST(StorageErrors, AReadOnlyInstallationOpensForQueriesAndRefusesWritesNamingTheFile) {
    namespace fs = std::filesystem;
    char name[] = "/tmp/zelna-read-only-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    const std::string directory = name;
    {
        Session session(Installation::create(directory));
        session.execute("CREATE TABLE ZELNA.T (ID NUMBER PRIMARY KEY)");
        session.execute("INSERT INTO ZELNA.T VALUES (1)");
        session.execute("CREATE SEQUENCE ZELNA.SQ");
        session.execute(
            "CREATE GLOBAL TEMPORARY TABLE ZELNA.TEMPORARIA (ID NUMBER) ON COMMIT PRESERVE ROWS");
    }
    const std::string refused =
        "ORA-16000: database or pluggable database open for read-only access - cannot write ";
    // What the session's own transaction and statements give, a line each.
    const struct {
        const char* sql;  // "BEGIN TRANSACTION" and "COMMIT TRANSACTION": the client's calls
        const char* expected;
    } statements[] = {
        {"BEGIN TRANSACTION", "begun"},
        {"INSERT INTO ZELNA.TEMPORARIA VALUES (1)", "rows:1"},
        {"SELECT ID FROM ZELNA.T", "ID:N\n1"},
        {"COMMIT TRANSACTION", "committed"},
        {"BEGIN NULL; END;", "rows:0"},
        {"BEGIN INSERT INTO ZELNA.TEMPORARIA SELECT ID + 1 FROM ZELNA.T; END;", "rows:0"},
        {"SELECT SUM(ID) N FROM ZELNA.TEMPORARIA", "N:N\n3"},
        {"INSERT INTO ZELNA.T VALUES (2)", "REFUSED"},
        {"BEGIN DELETE FROM ZELNA.T; END;", "REFUSED"},
        {"SELECT ZELNA.SQ.NEXTVAL V FROM DUAL", "REFUSED"},
        {"CREATE TABLE ZELNA.U (ID NUMBER)", "REFUSED"},
        {"DROP SEQUENCE ZELNA.SQ", "REFUSED"},
        {"SELECT COUNT(*) N FROM ZELNA.T", "N:N\n1"},
    };
    // Which of the folder and its files this process may not write, and the one the refusals
    // name.
    const struct {
        mode_t folder, data, sequences;
        const char* named;
    } cases[] = {
        {0555, 0444, 0444, ""},
        {0777, 0444, 0666, "/zelna.db"},
        {0777, 0666, 0444, "/sequences.db"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("named: ") + directory + c.named);
        std::vector<std::string> files;
        for (const auto& entry : fs::directory_iterator(directory)) {
            files.push_back(entry.path().filename());
            ::chmod(entry.path().c_str(), 0666);
        }
        ::chmod((directory + "/zelna.db").c_str(), c.data);
        ::chmod((directory + "/sequences.db").c_str(), c.sequences);
        ::chmod(directory.c_str(), c.folder);
        const std::string outcome = readOnlyRun([&] {
            Session session(Installation::open(directory));
            std::string out;
            for (const auto& s : statements) {
                if (std::string(s.sql) == "BEGIN TRANSACTION") {
                    session.beginTransaction();
                    out += "begun\n";
                } else if (std::string(s.sql) == "COMMIT TRANSACTION") {
                    session.commit();
                    out += "committed\n";
                } else {
                    out += render(session, s.sql) + "\n";
                }
            }
            return out;
        });
        std::string expected;
        for (const auto& s : statements)
            expected += (std::string(s.expected) == "REFUSED" ? refused + directory + c.named
                                                              : std::string(s.expected)) +
                        "\n";
        EXPECT_EQ(outcome, expected);
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(directory))
            left.push_back(entry.path().filename());
        std::sort(files.begin(), files.end());
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, files);  // nothing made beside the files
        ::chmod(directory.c_str(), 0755);
    }
    fs::remove_all(directory);
}

// An installation in a directory of its own, with the table ZELNA.T and the sequence ZELNA.SQ,
// whose writers wait `lockTimeout` seconds at most; removed with it.
struct InstallationWithLockTimeout {
    explicit InstallationWithLockTimeout(double lockTimeout) {
        char name[] = "/tmp/zelna-waits-XXXXXX";
        if (!::mkdtemp(name))
            throw std::runtime_error("cannot make a directory in /tmp");
        directory = name;
        installation = Installation::create(directory);
        installation->setLockTimeout(lockTimeout);
        Session session(installation);
        session.execute("CREATE TABLE ZELNA.T (ID NUMBER PRIMARY KEY)");
        session.execute("CREATE SEQUENCE ZELNA.SQ");
    }
    ~InstallationWithLockTimeout() {
        installation.reset();
        std::filesystem::remove_all(directory);
    }
    InstallationWithLockTimeout(const InstallationWithLockTimeout&) = delete;
    InstallationWithLockTimeout& operator=(const InstallationWithLockTimeout&) = delete;

    std::string directory;
    std::shared_ptr<Installation> installation;
};

TEST(StorageErrors, EveryWaitForTheWriteLockEndsAtTheLockTimeout) {
    namespace fs = std::filesystem;
    InstallationWithLockTimeout files(0.5);
    const std::string& directory = files.directory;
    const std::shared_ptr<Installation>& installation = files.installation;
    // Holds a file's write lock as another program would, for as long as it lives.
    struct OtherProgram {
        SqliteConnection db;
        explicit OtherProgram(const std::string& file) {
            sqlite3_open(file.c_str(), db.receive());
            sqlite3_exec(db.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        }
    };
    using Hold = std::function<std::shared_ptr<void>()>;
    const struct {
        const char* holder;
        Hold hold;
        const char* sql;
    } cases[] = {
        {"another program on the data file",
         [&] { return std::make_shared<OtherProgram>(directory + "/zelna.db"); },
         "INSERT INTO ZELNA.T VALUES (1)"},
        {"another program on the sequence file",
         [&] { return std::make_shared<OtherProgram>(directory + "/sequences.db"); },
         "SELECT ZELNA.SQ.NEXTVAL FROM DUAL"},
        {"a session whose lock file was removed",
         [&] {
             auto holder = std::make_shared<Session>(installation);
             holder->beginTransaction();
             holder->execute("INSERT INTO ZELNA.T VALUES (2)");
             fs::remove(directory + "/zelna.lock");
             return holder;
         },
         "INSERT INTO ZELNA.T VALUES (3)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.holder);
        const std::shared_ptr<void> held = c.hold();
        Session waiter(installation);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(render(waiter, c.sql),
                  "ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired");
        const std::chrono::duration<double> waited = std::chrono::steady_clock::now() - start;
        EXPECT_LT(waited.count(), 10);  // the installation's half second, not a fixed wait
    }
}

// A DDL statement in the client's transaction commits the work before it, and the transaction
// begins again after it. Here another program takes the data file's lock in between and holds it
// past the lock timeout: the failing statement reports its own failure, and the unit of work,
// which cannot go on, is refused until the client rolls it back.
TEST(StorageErrors, AFailingDdlReportsItsOwnFailureWhenItsTransactionCannotBeginAgain) {
    const InstallationWithLockTimeout files(1);
    const std::string& directory = files.directory;
    Session session(files.installation);
    session.beginTransaction();
    session.execute("INSERT INTO ZELNA.T VALUES (1)");
    // The other program holds the sequence file until it holds the data file, which it waits for:
    // the DDL fails (the sequence exists) only once the other program holds the data file.
    SqliteConnection sequenceFile;
    sqlite3_open((directory + "/sequences.db").c_str(), sequenceFile.receive());
    sqlite3_exec(sequenceFile.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    struct Waiting {
        std::promise<void> told;
        bool toldOnce = false;
        void tell() {
            if (!std::exchange(toldOnce, true))
                told.set_value();
        }
    } waiting;
    std::promise<void> ddlDone;
    std::thread otherProgram([&] {
        SqliteConnection dataFile;
        sqlite3_open((directory + "/zelna.db").c_str(), dataFile.receive());
        sqlite3_busy_handler(
            dataFile.get(),
            [](void* waiter, int tries) {
                static_cast<Waiting*>(waiter)->tell();
                sqlite3_sleep(1);
                return tries < 10000 ? 1 : 0;  // some ten seconds, should the lock never come
            },
            &waiting);
        sqlite3_exec(dataFile.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        waiting.tell();
        sqlite3_exec(sequenceFile.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        ddlDone.get_future().wait();
    });
    waiting.told.get_future().wait();
    EXPECT_EQ(render(session, "CREATE SEQUENCE ZELNA.SQ"),
              "ORA-00955: name is already used by an existing object - the transaction was "
              "rolled back");
    ddlDone.set_value();
    otherProgram.join();
    EXPECT_EQ(render(session, "INSERT INTO ZELNA.T VALUES (2)"),
              "ORA-25402: transaction must roll back");
    session.rollback();
    EXPECT_EQ(render(session, "SELECT ID FROM ZELNA.T"), "ID:N\n1");  // the DDL committed it
}

}  // namespace
}  // namespace ora::testing
