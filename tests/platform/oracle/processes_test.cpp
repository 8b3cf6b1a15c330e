// Two processes on one data directory: they wait for each other and never corrupt it; sequence
// values are never given twice; a process killed in a transaction leaves nothing of it behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <thread>

#include "platform/oracle/server.h"

namespace ora::testing {
namespace {

class Processes : public ::testing::Test {
  protected:
    void SetUp() override {
        char name[] = "/tmp/zelna-processes-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        directory = std::string(name) + "/data";
        auto installation = Installation::create(directory);
        Session session(installation);
        session.execute("CREATE SEQUENCE ZELNA.SQ_TESTE");
        session.execute("CREATE TABLE ZELNA.A (ID NUMBER PRIMARY KEY)");
        session.execute(
            "CREATE TABLE ZELNA_FIN.B (ID NUMBER PRIMARY KEY, A_ID NUMBER REFERENCES ZELNA.A)");
    }
    void TearDown() override {
        std::filesystem::remove_all(std::filesystem::path(directory).parent_path());
    }

    // Runs `body` in a child process that reports on `pipe` and ends without cleaning up.
    template <typename Body>
    pid_t child(int (&fds)[2], Body body) {
        if (::pipe(fds) != 0)
            return -1;
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            int status = 0;
            try {
                body(fds[1]);
            } catch (...) {
                status = 1;
            }
            ::_exit(status);
        }
        ::close(fds[1]);
        return pid;
    }

    long long count(const char* table) {
        Session session(Installation::open(directory));
        auto cursor = session.execute(std::string("SELECT COUNT(*) N FROM ") + table);
        cursor->next();
        return static_cast<long long>(cursor->value(0).number());
    }

    std::string directory;
};

TEST_F(Processes, TwoProcessesTakeDistinctSequenceValues) {
    int pipes[2][2];
    pid_t pids[2];
    for (int p = 0; p < 2; ++p) {
        pids[p] = child(pipes[p], [this](int out) {
            Session session(Installation::open(directory));
            for (int i = 0; i < 1000; ++i) {
                auto cursor = session.execute("SELECT ZELNA.SQ_TESTE.NEXTVAL V FROM DUAL");
                cursor->next();
                const double value = cursor->value(0).number();
                if (::write(out, &value, sizeof value) != sizeof value)
                    std::abort();
            }
        });
    }
    std::set<double> values;
    for (int p = 0; p < 2; ++p) {
        double value;
        while (::read(pipes[p][0], &value, sizeof value) == sizeof value)
            values.insert(value);
        ::close(pipes[p][0]);
        int status = 0;
        ::waitpid(pids[p], &status, 0);
        EXPECT_EQ(status, 0);
    }
    EXPECT_EQ(values.size(), 2000u);
    EXPECT_EQ(*values.begin(), 1);
    EXPECT_EQ(*values.rbegin(), 2000);
}

TEST_F(Processes, AKilledProcessLeavesNothingOfItsTransaction) {
    struct Way {
        const char* name;
        void (*work)(Session&, int signal);
    };
    const Way ways[] = {
        {"client transaction over two schemas",
         [](Session& s, int signal) {
             s.beginTransaction();
             for (int i = 1; i <= 200; ++i) {
                 s.execute("INSERT INTO ZELNA.A VALUES (:ID)", {{"ID", i}});
                 s.execute("INSERT INTO ZELNA_FIN.B VALUES (:ID, :ID)", {{"ID", i}});
             }
             const char ready = 'r';
             if (::write(signal, &ready, 1) != 1)
                 std::abort();
             ::pause();
         }},
        {"block waiting in a server routine",
         [](Session& s, int signal) {
             s.installation().registerProcedure("ZELNA.ESPERA",
                                                [signal](Session&, const std::vector<Value>&) {
                                                    const char ready = 'r';
                                                    if (::write(signal, &ready, 1) != 1)
                                                        std::abort();
                                                    ::pause();
                                                    return Value();
                                                });
             s.execute(
                 "BEGIN INSERT INTO ZELNA.A VALUES (1); INSERT INTO ZELNA_FIN.B VALUES (1, 1); "
                 "ZELNA.ESPERA; END;");
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        int fds[2];
        const pid_t pid = child(fds, [this, &way](int out) {
            Session session(Installation::open(directory));
            way.work(session, out);
        });
        char ready = 0;
        ASSERT_EQ(::read(fds[0], &ready, 1), 1);
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        ::close(fds[0]);
        EXPECT_EQ(count("ZELNA.A"), 0);
        EXPECT_EQ(count("ZELNA_FIN.B"), 0);
    }
    // The installation takes writes again.
    Session session(Installation::open(directory));
    session.execute("INSERT INTO ZELNA.A VALUES (1)");
    EXPECT_EQ(count("ZELNA.A"), 1);
}

TEST_F(Processes, AWriterWaitsForTheOtherProcessToCommit) {
    int fds[2];
    const pid_t pid = child(fds, [this](int out) {
        Session session(Installation::open(directory));
        session.beginTransaction();
        session.execute("INSERT INTO ZELNA.A VALUES (1)");
        const char ready = 'r';
        if (::write(out, &ready, 1) != 1)
            std::abort();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        session.commit();
    });
    char ready = 0;
    ASSERT_EQ(::read(fds[0], &ready, 1), 1);
    Session session(Installation::open(directory));
    session.execute("INSERT INTO ZELNA_FIN.B VALUES (1, 1)");  // waits for the child's row
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(fds[0]);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(count("ZELNA.A"), 1);
    EXPECT_EQ(count("ZELNA_FIN.B"), 1);
}

}  // namespace
}  // namespace ora::testing
