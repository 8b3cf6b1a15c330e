// Writers on one installation, threads of one process and processes alike, are served in the order
// they came; a writer gives up (ORA-00054) only when one transaction held the lock for the whole
// lock timeout, never because others came and went before it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/oracle/server.h"
#include "platform/oracle/writer_queue.h"

namespace ora::testing {
namespace {

using std::chrono::milliseconds;

class WriterQueue : public ::testing::Test {
  protected:
    void SetUp() override {
        char name[] = "/tmp/zelna-writers-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        directory = std::string(name) + "/data";
        installation = Installation::create(directory);
        Session session(installation);
        session.execute("CREATE SEQUENCE ZELNA.SQ_ORDEM");
        session.execute("CREATE TABLE ZELNA.T (WRITER NUMBER, ORDEM NUMBER)");
    }
    void TearDown() override {
        installation.reset();
        std::filesystem::remove_all(std::filesystem::path(directory).parent_path());
    }

    std::string column(const char* sql) {
        Session session(installation);
        std::string out;
        auto cursor = session.execute(sql);
        while (cursor->next()) {
            if (!out.empty())
                out += ' ';
            out += std::to_string(static_cast<long long>(cursor->value(0).number()));
        }
        return out;
    }

    std::string directory;
    std::shared_ptr<Installation> installation;
};

TEST_F(WriterQueue, WritersAreServedInTheOrderTheyCame) {
    installation->setLockTimeout(10);
    constexpr int kWaiters = 6;
    const char* insert = "INSERT INTO ZELNA.T VALUES (:W, ZELNA.SQ_ORDEM.NEXTVAL)";
    std::vector<std::unique_ptr<Session>> sessions;
    for (int i = 1; i <= kWaiters; ++i) {
        // Each has its statement prepared already, so that it reaches the queue as it starts.
        auto& session = *sessions.emplace_back(std::make_unique<Session>(installation));
        session.beginTransaction();
        session.execute(insert, {{"W", -i}});
        session.rollback();
    }
    Session holder(installation);
    holder.beginTransaction();
    holder.execute("INSERT INTO ZELNA.T VALUES (0, 0)");
    const ora::WriterQueue queue(directory + "/zelna.lock");
    const std::uint64_t holderTicket = queue.ticketsDrawn();
    std::vector<std::thread> waiters;
    for (int i = 1; i <= kWaiters; ++i) {
        waiters.emplace_back([&sessions, insert, i] {
            sessions[static_cast<std::size_t>(i - 1)]->execute(insert, {{"W", i}});
        });
        while (queue.ticketsDrawn() < holderTicket + static_cast<std::uint64_t>(i))
            std::this_thread::sleep_for(milliseconds(1));  // the next one comes once it is queued
    }
    holder.commit();
    for (std::thread& t : waiters)
        t.join();
    EXPECT_EQ(column("SELECT WRITER FROM ZELNA.T ORDER BY ORDEM"), "0 1 2 3 4 5 6");

    // A holder that keeps the lock for the whole timeout: the waiter gives up, and the queue
    // goes on once the holder ends.
    installation->setLockTimeout(0.3);
    holder.beginTransaction();
    holder.execute("INSERT INTO ZELNA.T VALUES (7, 7)");
    const auto start = std::chrono::steady_clock::now();
    std::string refusal;
    try {
        sessions[0]->execute("INSERT INTO ZELNA.T VALUES (8, 8)");
    } catch (const Error& e) {
        refusal = e.what();
    }
    EXPECT_GE(std::chrono::steady_clock::now() - start, milliseconds(300));
    EXPECT_EQ(refusal,
              "ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired");
    holder.commit();
    sessions[1]->execute("INSERT INTO ZELNA.T VALUES (9, 9)");
    EXPECT_EQ(column("SELECT WRITER FROM ZELNA.T WHERE WRITER > 6 ORDER BY ORDEM"), "7 9");
}

// Writers that each hold the lock a few milliseconds at a time, one after the other for much longer
// than the timeout.
TEST_F(WriterQueue, NoWriterTimesOutWhileEachHolderHoldsTheLockBriefly) {
    installation->setLockTimeout(0.5);
    constexpr int kProcesses = 4, kThreads = 4, kTransactions = 25;
    // Returns the number of refusals.
    auto write = [this](int writer) {
        int refused = 0;
        Session session(Installation::open(directory));
        for (int i = 0; i < kTransactions; ++i) {
            try {
                session.beginTransaction();
                session.execute("INSERT INTO ZELNA.T VALUES (:W, ZELNA.SQ_ORDEM.NEXTVAL)",
                                {{"W", writer}});
                std::this_thread::sleep_for(milliseconds(5));
                session.commit();
            } catch (const Error& e) {
                if (e.code() != 54)
                    throw;
                ++refused;
                session.rollback();
            }
        }
        return refused;
    };
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            int status = 100;
            try {
                status = write(p);
            } catch (...) {
            }
            ::_exit(status);
        }
        children.push_back(pid);
    }
    std::atomic<int> refused{0};
    std::vector<std::thread> threads;
    threads.reserve(kThreads);
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] { refused += write(kProcesses + t); });
    for (std::thread& t : threads)
        t.join();
    for (pid_t pid : children) {
        int status = -1;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "refusals of a process (100: another failure)";
    }
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(column("SELECT COUNT(*) FROM ZELNA.T"),
              std::to_string((kProcesses + kThreads) * kTransactions));
}

}  // namespace
}  // namespace ora::testing
