// A sequence file copied back from before its values were handed out is refused on open
// (ORA-01207) instead of handing those values out again, whether or not they went into rows; one
// that hands out only values never handed out opens. The sequence file of another installation
// is refused too.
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
    EXPECT_EQ(draw(), "ORA-01122: database file " + directory +
                          "/sequences.db failed verification check - the sequence file of "
                          "another installation");
    fs::remove_all(root);
}

}  // namespace
}  // namespace ora::testing
