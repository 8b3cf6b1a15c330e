// Blocks that call the server packages are all or nothing: the routines write in the block's
// transaction, so a later failure, or a process killed before the block ends, leaves nothing of
// the block behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/oracle/server.h"
#include "server/demo.h"
#include "server/installation.h"
#include "server/routine_support.h"

namespace {

using server::firstValue;

// A routine call of the packages that writes, and the count of the rows it writes or deletes.
struct WritingCall {
    // The routine call as it appears inside a PL/SQL block, without BEGIN, END or a closing
    // semicolon; the tests add those around it.
    const char* call;
    // A query returning one number, read before and after the block so that any row the call wrote
    // or deleted shows as a difference.
    const char* count;
};

// The bulletin generation must stay first: the kill test takes element 0 as the call whose writes
// outlive the session.
const WritingCall kWritingCalls[] = {
    {"ZELNA_PEC.PKG_BOLETIM_ABATE.GERAR_BOLETIM_ABATE(TO_DATE('21/01/2025', 'DD/MM/YYYY'), 1, 1, "
     "'P')",
     "SELECT COUNT(*) FROM ZELNA_PEC.BOLETIM_ABATE"},
    {"ZELNA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA",
     "SELECT COUNT(*) FROM ZELNA_FIS.INCONSISTENCIA_PENDENTE"},
    {"ZELNA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA",
     "SELECT COUNT(*) FROM ZELNA_FIS.INCONSISTENCIA_CONTABILIZACAO"},
};

double rows(ora::Session& session, const char* count) {
    return firstValue(session, count).number();
}

// Gives the inconsistency calls a pending row to clear or record, so their counts can move and an
// undone write can be told apart from a call that wrote nothing.
void registerPendingInconsistency(ora::Session& session) {
    session.execute(
        "BEGIN ZELNA_FIS.PKG_INCONSISTENCIA_CONTABIL.REGISTRA_INCONSISTENCIA(1, SYSDATE, 1,"
        " 'NFE', '1', 'Conta contábil não informada'); END;");
}

TEST(AtomicBlocks, AFailureAfterAServerRoutineUndoesTheWholeBlock) {
    auto installation = server::inMemoryDemoInstallation(server::DemoSize::Month);
    ora::Session session(installation);
    registerPendingInconsistency(session);
    // Each call runs once as the block's own transaction and once inside a transaction the client
    // opened, six runs on one session.
    for (const bool clientTransaction : {false, true}) {
        for (const WritingCall& c : kWritingCalls) {
            SCOPED_TRACE(std::string(c.call) + (clientTransaction ? " in a transaction" : ""));
            const double before = rows(session, c.count);
            if (clientTransaction)
                session.beginTransaction();
            try {
                // The company 999 call raises after the writing call has run, so the block fails
                // halfway through; 20011 is the code expected from it.
                session.execute(std::string("BEGIN\n  ") + c.call +
                                ";\n  ZELNA.PKG_ZELNA.SET_EMPRESA(999);\nEND;");
                ADD_FAILURE() << "the block ran to its end";
            } catch (const ora::Error& error) {
                EXPECT_EQ(error.code(), 20011) << error.what();
            }
            // Checked before the client's rollback: with a client transaction open, the failed
            // block must already have undone its own writes.
            EXPECT_EQ(rows(session, c.count), before);
            if (clientTransaction)
                session.rollback();
            EXPECT_EQ(rows(session, c.count), before);
        }
    }
}

TEST(AtomicBlocks, AProcessKilledInABlockAfterAServerRoutineLeavesNothingOfIt) {
    std::string pattern = (std::filesystem::temp_directory_path() / "zelna-kill-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::string directory = pattern + "/data";
    server::createDemoInstallation(directory, server::DemoSize::Month);
    // A session's rows of the temporary tables (the inconsistencies) die with it: only the call
    // that writes a shared table, the bulletin's generation, tells.
    const WritingCall& c = kWritingCalls[0];
    SCOPED_TRACE(c.call);
    auto count = [&] {
        ora::Session session(server::openInstallation(directory));
        return rows(session, c.count);
    };
    const double before = count();
    // The pipe lets the child report that its block reached the wait, which comes after the
    // writing call.
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        const int ready = fds[1];
        // Any error in the child ends it through _exit, which skips the exit handlers inherited
        // from the parent's test framework.
        try {
            auto installation = server::openInstallation(directory);
            // The waiting procedure sends one byte and then sleeps until a signal; if the byte
            // cannot be sent the child aborts, so the parent never sees a false ready.
            installation->registerProcedure("ZELNA.ESPERA",
                                            [ready](ora::Session&, const server::Arguments&) {
                                                if (::write(ready, "r", 1) != 1)
                                                    std::abort();
                                                ::pause();
                                                return ora::Value();
                                            });
            ora::Session session(installation);
            session.execute(std::string("BEGIN\n  ") + c.call + ";\n  ZELNA.ESPERA;\nEND;");
        } catch (...) {
        }
        ::_exit(1);
    }
    ::close(fds[1]);
    char signal = 0;
    // read returns 1 only once the wait has begun; a child that failed earlier closes its end on
    // exit, and read returns 0.
    ASSERT_EQ(::read(fds[0], &signal, 1), 1) << "the block failed before its wait";
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    ::close(fds[0]);
    // A fresh opening reads only what reached the data directory, so the killed block's bulletins
    // must be absent.
    EXPECT_EQ(count(), before);
    std::filesystem::remove_all(pattern);
}

}  // namespace
