// A session's transactions: the client's, begun and ended by the client alone, and a statement's
// own; the session's turn in the installation's queue of writers, held from a write transaction's
// beginning to its end; the marks of the sequence values handed out, carried by the commits; and a
// unit of work that the storage engine rolled back by itself, refused until the client rolls back.
#include "platform/base/scope_exit.h"
#include "platform/oracle/session_impl.h"

namespace ora {

namespace {

Error rolledBack(const Error& failure) {
    Error rolled(failure.code(), failure.message() + " - the transaction was rolled back");
    rolled.placeAt(failure.line(), failure.column());
    return rolled;
}

}  // namespace

// Transactions are the client's: no statement while it runs (a block, a server routine it
// calls, a statement such a routine runs) begins or ends one, nor runs DDL, which commits. A
// block is so all or nothing; its own COMMIT and ROLLBACK are the client's, at `level` 1.
void Session::Impl::requireClientLevel(int level) const {
    if (depth > level)
        throw Error(14552, "cannot perform a DDL, commit or rollback inside a query or DML");
}

// Begins a write transaction once the installation's queue of writers comes to this session;
// the session keeps its place until the transaction ends (releaseIfIdle). On a read-only
// installation the transaction only reads, but for the session's temporary tables.
void Session::Impl::beginWrite() {
    if (!transaction.writers) {
        run(db.get(), "BEGIN");
        return;
    }
    transaction.writers->acquire(inst.lockTimeout.load());
    const ScopeFailure leaveQueue([&] { releaseIfIdle(); });
    sqlite3_busy_timeout(db.get(), inst.lockTimeoutMilliseconds());
    run(db.get(), "BEGIN IMMEDIATE");
}

void Session::Impl::releaseIfIdle() noexcept {
    if (transactionOpen())
        return;
    recordPendingMarks();
    if (transaction.writers)
        transaction.writers->release();
}

// Commits the session's transaction with the marks of the sequence values handed out that no
// commit carried yet.
void Session::Impl::commitWrite() {
    const std::vector<SequenceMarks::Mark> recording = inst.marks.pending();
    SequenceMarks::record(db.get(), recording);
    run(db.get(), "COMMIT");
    inst.marks.recorded(recording);
}

// An idle session records the marks that no commit carried, if the installation's lock is
// free right now; otherwise they wait for the next commit of a session of the installation.
void Session::Impl::recordPendingMarks() noexcept {
    if (!transaction.writers || stream || transactionOpen() || inst.marks.empty())
        return;
    try {
        sqlite3_busy_timeout(db.get(), 0);
        if (transaction.writers->tryAcquire() &&
            sqlite3_exec(db.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK) {
            const ScopeFailure rollback(
                [&] { sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr); });
            commitWrite();
        }
    } catch (const std::exception&) {
        // The marks stay pending.
    }
    sqlite3_busy_timeout(db.get(), inst.lockTimeoutMilliseconds());
    transaction.writers->release();
}

// A statement's failure, which lost the unit's transaction if the storage engine ended it by
// itself (a full disk) while the unit goes on; `wasOpen`: a transaction was open as the
// statement began.
Error Session::Impl::failureOfStatement(const Error& failure, bool wasOpen) {
    if (transaction.lost || !wasOpen || transactionOpen() || (depth == 1 && !transaction.client))
        return failure;
    transaction.lost = true;
    return rolledBack(failure);
}

void Session::Impl::requireLiveTransaction() const {
    if (transaction.lost)
        throw Error(25402, "transaction must roll back");
}

// A commit that the storage engine fails and rolls back ends the client's transaction: the
// failure says so.
void Session::Impl::commitWork() {
    requireLiveTransaction();
    if (transactionOpen()) {
        try {
            commitWrite();
        } catch (const std::exception& failure) {
            if (transactionOpen())
                throw;
            transaction.client = false;
            releaseIfIdle();
            throw rolledBack(oracleError(failure));
        }
    }
    transaction.client = false;
    releaseIfIdle();
}

void Session::Impl::rollbackWork() {
    if (transactionOpen())
        run(db.get(), "ROLLBACK");
    transaction.client = false;
    transaction.lost = false;
    releaseIfIdle();
}

// The client's transaction begins with the session's copies of the temporary tables made:
// once the session holds the writers' turn, when no other session changes the definitions,
// and before the transaction, whose rollback would take them away again.
void Session::Impl::beginClientTransaction() {
    if (transaction.writers)
        transaction.writers->acquire(inst.lockTimeout.load());
    const ScopeFailure leaveQueue([&] { releaseIfIdle(); });
    refreshDefinitions();
    beginWrite();
}

}  // namespace ora
