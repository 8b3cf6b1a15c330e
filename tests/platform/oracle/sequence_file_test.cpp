// A sequence file copied back from before its values were handed out is refused on open
// (ORA-01207) instead of handing those values out again, whether or not they went into rows; one
// that hands out only values never handed out opens. The sequence file of another installation
// is refused too, and so is a sequence or data file without the installation's number that does
// not fit the other file; one that fits is given the number.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/oracle/sqlite_handles.h"
#include "tests/platform/oracle/fixture.h"

namespace ora::testing {
namespace {

namespace fs = std::filesystem;

TEST(SequenceFile, AnOlderSequenceFileThanTheDataIsRefusedOnOpen) {
    using Work = std::function<void(Session&)>;
    const Work none = [](Session&) {};
    std::shared_ptr<Installation> opened;  // the installation of the session after the copy
    const struct {
        const char* what;
        Work before;           // before the sequence file is copied aside
        Work after;            // after it, before it is copied back
        const char* expected;  // what opening then gives: "" when it opens
    } cases[] = {
        {"values used in rows, each statement committing by itself", none,
         [](Session& s) {
             for (int i = 0; i < 3; ++i)
                 s.execute("INSERT INTO ZELNA.T VALUES (ZELNA.SQ.NEXTVAL)");
         },
         "sequence file DIR/sequences.db - old sequence file: ZELNA.SQ would hand out 1 again, "
         "values up to 3 were handed out"},
        {"a value drawn by a query and used in a later transaction", none,
         [](Session& s) {
             auto value = s.execute("SELECT ZELNA.SQ.NEXTVAL V FROM DUAL");
             value->next();
             s.beginTransaction();
             s.execute("INSERT INTO ZELNA.T VALUES (:ID)", {{"ID", value->value(0)}});
             s.commit();
         },
         "ZELNA.SQ would hand out 1 again, values up to 1 were handed out"},
        {"values used in a block", none,
         [](Session& s) {
             s.execute(
                 "BEGIN INSERT INTO ZELNA.T VALUES (ZELNA.SQ.NEXTVAL); INSERT INTO ZELNA.T "
                 "VALUES (ZELNA.SQ.NEXTVAL); END;");
         },
         "ZELNA.SQ would hand out 1 again, values up to 2 were handed out"},
        {"a descending sequence",
         [](Session& s) {
             s.execute("CREATE SEQUENCE ZELNA.SQ_DESCE START WITH -1 INCREMENT BY -1");
         },
         [](Session& s) { s.execute("INSERT INTO ZELNA.T VALUES (ZELNA.SQ_DESCE.NEXTVAL)"); },
         "ZELNA.SQ_DESCE would hand out -1 again, values up to -1 were handed out"},
        {"values drawn and rolled back", none,
         [](Session& s) {
             s.beginTransaction();
             s.execute("INSERT INTO ZELNA.T VALUES (ZELNA.SQ.NEXTVAL)");
             s.rollback();
         },
         "ZELNA.SQ would hand out 1 again, values up to 1 were handed out"},
        {"values drawn by queries only", none,
         [](Session& s) {
             s.execute("SELECT ZELNA.SQ.NEXTVAL FROM DUAL");
             s.execute("SELECT ZELNA.SQ.NEXTVAL FROM DUAL");
         },
         "ZELNA.SQ would hand out 1 again, values up to 2 were handed out"},
        {"a value drawn while another session's transaction holds the lock", none,
         [&opened](Session& s) {
             Session other(opened);
             other.beginTransaction();
             other.execute("INSERT INTO ZELNA.T VALUES (10)");
             s.execute("SELECT ZELNA.SQ.NEXTVAL FROM DUAL");
             other.commit();
         },
         "ZELNA.SQ would hand out 1 again, values up to 1 were handed out"},
        {"a cycling sequence, whose values come again by design",
         [](Session& s) { s.execute("CREATE SEQUENCE ZELNA.SQ_CICLO MAXVALUE 3 CYCLE NOCACHE"); },
         [](Session& s) {
             s.execute("INSERT INTO ZELNA.T VALUES (ZELNA.SQ_CICLO.NEXTVAL)");
             s.execute("SELECT ZELNA.SQ_CICLO.NEXTVAL FROM DUAL");
         },
         ""},
        {"a copy taken after the values were used",
         [](Session& s) { s.execute("INSERT INTO ZELNA.T VALUES (ZELNA.SQ.NEXTVAL)"); }, none, ""},
        // Values past 2^53 are told apart one by one, and past the last whole number of 64 bits
        // a sequence hands nothing out again.
        {"values past 2^53 handed out again",
         [](Session& s) {
             s.execute("CREATE SEQUENCE ZELNA.SQ_GRANDE START WITH 9007199254740995");
         },
         [](Session& s) {
             s.execute("INSERT INTO ZELNA.T VALUES (ZELNA.SQ_GRANDE.NEXTVAL)");
             s.execute("INSERT INTO ZELNA.T VALUES (ZELNA.SQ_GRANDE.NEXTVAL)");
         },
         "ZELNA.SQ_GRANDE would hand out 9007199254740995 again, values up to 9007199254740996 "
         "were handed out"},
        {"a copy taken after values past 2^53 were used",
         [](Session& s) {
             s.execute("CREATE SEQUENCE ZELNA.SQ_GRANDE START WITH 9007199254740995");
             s.execute("INSERT INTO ZELNA.T VALUES (ZELNA.SQ_GRANDE.NEXTVAL)");
         },
         none, ""},
        {"a copy taken after a sequence's last value",
         [](Session& s) {
             s.execute("CREATE SEQUENCE ZELNA.SQ_FIM START WITH 9223372036854775807");
             s.execute("INSERT INTO ZELNA.T VALUES (ZELNA.SQ_FIM.NEXTVAL)");
         },
         none, ""},
        {"a sequence dropped and created again with a lower start",
         [](Session& s) {
             s.execute("INSERT INTO ZELNA.T VALUES (ZELNA.SQ.NEXTVAL + 10)");
             s.execute("INSERT INTO ZELNA.T VALUES (ZELNA.SQ.NEXTVAL + 10)");
             s.execute("DROP SEQUENCE ZELNA.SQ");
             s.execute("CREATE SEQUENCE ZELNA.SQ");
             s.execute("INSERT INTO ZELNA.T VALUES (ZELNA.SQ.NEXTVAL)");
         },
         none, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        char name[] = "/tmp/zelna-sequence-file-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        const std::string directory = name;
        {
            Session s(Installation::create(directory));
            s.execute("CREATE SEQUENCE ZELNA.SQ");
            s.execute("CREATE TABLE ZELNA.T (ID NUMBER PRIMARY KEY)");
            c.before(s);
        }
        fs::copy_file(directory + "/sequences.db", directory + "/sequences.old");
        {
            opened = Installation::open(directory);
            Session s(opened);
            c.after(s);
        }
        opened.reset();
        fs::copy_file(directory + "/sequences.old", directory + "/sequences.db",
                      fs::copy_options::overwrite_existing);
        std::string outcome;
        try {
            Session s(Installation::open(directory));
            s.execute("SELECT ZELNA.SQ.NEXTVAL FROM DUAL");
        } catch (const Error& e) {
            outcome = e.what();
        }
        if (*c.expected == '\0') {
            EXPECT_EQ(outcome, "");
        } else {
            EXPECT_EQ(outcome.rfind("ORA-01207: file " + directory +
                                        "/zelna.db is more recent than sequence file ",
                                    0),
                      0u)
                << outcome;
            std::string expected = c.expected;
            const std::size_t at = expected.find("DIR");
            if (at != std::string::npos)
                expected.replace(at, 3, directory);
            EXPECT_NE(outcome.find(expected), std::string::npos) << outcome;
        }
        fs::remove_all(directory);
    }
}

// An installation made before the installations had numbers gets its number when it opens, and
// from then on refuses the sequence file of another installation.
TEST(SequenceFile, AnInstallationMadeBeforeItsNumberRefusesAnotherOnesSequenceFileOnceOpened) {
    char name[] = "/tmp/zelna-sequence-number-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    const std::string root = name, directory = root + "/data", other = root + "/other";
    for (const std::string& d : {directory, other})
        Session(Installation::create(d)).execute("CREATE SEQUENCE ZELNA.SQ");
    for (const char* file : {"/zelna.db", "/sequences.db"}) {
        SqliteConnection db;
        ASSERT_EQ(sqlite3_open((directory + file).c_str(), db.receive()), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db.get(), "PRAGMA user_version = 0", nullptr, nullptr, nullptr),
                  SQLITE_OK);
    }
    const auto draw = [&directory] {
        try {
            Session session(Installation::open(directory));
            return render(session, "SELECT ZELNA.SQ.NEXTVAL V FROM DUAL");
        } catch (const Error& e) {
            return std::string(e.what());
        }
    };
    EXPECT_EQ(draw(), "V:N\n1");
    EXPECT_EQ(draw(), "V:N\n2");
    fs::copy_file(other + "/sequences.db", directory + "/sequences.db",
                  fs::copy_options::overwrite_existing);
    EXPECT_EQ(draw().rfind("ORA-01122: database file " + directory +
                               "/zelna.db failed verification check - it and the sequence file " +
                               directory + "/sequences.db are files of two installations",
                           0),
              0u);
    fs::remove_all(root);
}

// The installation's number of a file, read by the storage engine as it stands.
int numberOf(const std::string& file) {
    SqliteConnection db;
    sqlite3_open_v2(("file:" + file + "?immutable=1").c_str(), db.receive(),
                    SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    SqliteStatement stmt;
    sqlite3_prepare_v2(db.get(), "PRAGMA user_version", -1, stmt.receive(), nullptr);
    return sqlite3_step(stmt.get()) == SQLITE_ROW ? sqlite3_column_int(stmt.get(), 0) : -1;
}

// A file that lost the installation's number (a dump restored with the stock tools keeps none)
// gets it back on the first writable open when its sequences fit the data, the sequence file
// and the data file alike. One that would hand out values already handed out is refused: as an
// older copy of the installation's own sequence file when its sequence is the one that handed
// them out; as not fitting the other file when it is another installation's, naming the file
// that has no number.
TEST(SequenceFile, AFileWithoutTheNumberGetsItIfItFitsTheOtherAndIsRefusedOtherwise) {
    char name[] = "/tmp/zelna-sequence-numberless-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    const std::string root = name, directory = root + "/data";
    const auto draw = [](const std::string& d, int times) {
        Session session(Installation::open(d));
        for (int i = 0; i < times; ++i)
            session.execute("SELECT ZELNA.SQ.NEXTVAL FROM DUAL");
    };
    const auto installation = [&](const std::string& d, int drawn) {
        Session(Installation::create(d)).execute("CREATE SEQUENCE ZELNA.SQ");
        draw(d, drawn);
        fs::copy_file(d + "/sequences.db", root + "/" + fs::path(d).filename().string() + ".db");
    };
    installation(root + "/older", 0);
    fs::copy(root + "/older", directory);
    fs::copy_file(root + "/older.db", root + "/own-older.db");
    draw(directory, 3);
    fs::copy_file(directory + "/sequences.db", root + "/own.db");
    fs::copy_file(directory + "/zelna.db", root + "/data.db");
    installation(root + "/behind", 1);
    installation(root + "/ahead", 10);
    const int number = numberOf(directory + "/zelna.db");
    ASSERT_NE(number, 0);
    const struct {
        const char* sequences;   // the sequence file put in
        const char* numberless;  // the file whose number is taken away
        const char* refusal;     // the start of the failure; null when it opens
    } cases[] = {
        {"own.db", "sequences.db", nullptr},
        {"ahead.db", "sequences.db", nullptr},
        {"own-older.db", "sequences.db",
         "ORA-01207: file DIR/zelna.db is more recent than sequence file DIR/sequences.db - old "
         "sequence file: ZELNA.SQ would hand out 1 again, values up to 3 were handed out"},
        {"behind.db", "sequences.db",
         "ORA-01122: database file DIR/sequences.db failed verification check - a sequence file "
         "without the installation's number that does not fit the data of DIR/zelna.db: "
         "ZELNA.SQ would hand out 2 again, values up to 3 were handed out"},
        {"own.db", "zelna.db", nullptr},
        {"ahead.db", "zelna.db", nullptr},
        {"behind.db", "zelna.db",
         "ORA-01122: database file DIR/zelna.db failed verification check - a data file without "
         "the installation's number that does not fit the sequence file DIR/sequences.db: "
         "ZELNA.SQ would hand out 2 again, values up to 3 were handed out"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.sequences) + ", without a number: " + c.numberless);
        fs::copy_file(root + "/data.db", directory + "/zelna.db",
                      fs::copy_options::overwrite_existing);
        fs::copy_file(root + "/" + c.sequences, directory + "/sequences.db",
                      fs::copy_options::overwrite_existing);
        const std::string numberless = directory + "/" + c.numberless;
        SqliteConnection db;
        ASSERT_EQ(sqlite3_open(numberless.c_str(), db.receive()), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db.get(), "PRAGMA user_version = 0", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        db.reset();
        std::string outcome;
        try {
            Installation::open(directory);
        } catch (const Error& e) {
            outcome = e.what();
        }
        if (c.refusal == nullptr) {
            EXPECT_EQ(outcome, "");
            EXPECT_EQ(numberOf(directory + "/sequences.db"), numberOf(directory + "/zelna.db"));
            EXPECT_NE(numberOf(numberless), 0);
        } else {
            std::string expected = c.refusal;
            for (std::size_t at; (at = expected.find("DIR")) != std::string::npos;)
                expected.replace(at, 3, directory);
            EXPECT_EQ(outcome, expected);
            EXPECT_EQ(numberOf(numberless), 0);
        }
    }
    fs::remove_all(root);
}

}  // namespace
}  // namespace ora::testing
