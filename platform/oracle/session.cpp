// Sessions: each holds its own SQLite connections, a cache of translated statements, the
// transaction rule of the client engine (each statement commits by itself unless the client began
// a transaction), the block runner, the per-session state of the server routines and its own
// copies of the temporary tables. This file opens and closes a session and is its public face;
// the inside (session_impl.h) is defined by subsystem: the catalogue and the SQL functions' host
// (session_host.cpp), the plan cache (session_plans.cpp), one statement's run
// (session_statements.cpp), queries and their cursors (session_cursors.cpp), transactions and the
// writers' turn (session_transactions.cpp), DDL and temporary tables (session_ddl.cpp), and
// blocks and routine calls (session_blocks.cpp).
#include <sqlite3.h>

#include "platform/oracle/session_impl.h"
#include "platform/oracle/text.h"

namespace ora {

namespace {

// How deep the statements that server routines run may nest.
constexpr int kMaximumRecursion = 50;

}  // namespace

// The connections are members: one opened before a later step fails is closed with them.
Session::Impl::Impl(std::shared_ptr<Installation> installation, Installation::Impl& impl,
                    Session& session, std::string userName)
    : installationRef(std::move(installation)),
      inst(impl),
      owner(session),
      user(std::move(userName)) {
    if (!inst.readOnly)
        transaction.writers.emplace(inst.lockPath);
    db = inst.openMain();
    sequences.file = inst.openSequences();
    sequences.store = std::make_unique<SequenceStore>(sequences.file.get());
    sqlite3_busy_timeout(db.get(), inst.lockTimeoutMilliseconds());
    sqlite3_busy_timeout(sequences.file.get(), inst.lockTimeoutMilliseconds());
    registerFunctions(db.get(), this);
}

Session::Impl::~Impl() {
    drainStream();
    plans.clear();
    sequences.store.reset();
    if (db && transactionOpen())
        sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    if (db)
        recordPendingMarks();
}

Session::Session(std::shared_ptr<Installation> installation, std::string user) {
    if (!installation)
        throw Error(1012, "not logged on");
    Installation::Impl& impl = *installation->impl_;
    impl_ =
        std::make_unique<Impl>(std::move(installation), impl, *this, upperAscii(std::move(user)));
}

Session::~Session() = default;

std::unique_ptr<Cursor> Session::execute(std::string_view sql, const Binds& binds) {
    Impl& s = *impl_;
    Nesting nesting(s.depth);
    // Once the client's statement ends, the session leaves the writers' queue if its transaction
    // ended too.
    struct Idle {
        Impl& s;
        ~Idle() {
            if (s.depth != 1)
                return;
            if (!s.transaction.client)
                s.transaction.lost = false;
            s.releaseIfIdle();
        }
    } idle{s};
    bool wasOpen = false;
    try {
        if (s.depth == 1)
            s.drainStream();
        if (s.depth > kMaximumRecursion)
            throw Error(36, "maximum number of recursive SQL levels (" +
                                std::to_string(kMaximumRecursion) + ") exceeded");
        if (s.depth == 1)
            s.refreshDefinitions();
        Plan& plan = s.planFor(sql);
        wasOpen = s.transactionOpen();
        return s.runStatement(plan.statement, plan, binds, false);
    } catch (const std::exception& failure) {
        throw s.failureOfStatement(oracleError(failure), wasOpen);
    }
}

std::vector<std::string> Session::queryPlan(const std::string& sql) {
    Impl& s = *impl_;
    try {
        s.drainStream();
        Plan& plan = s.planFor(sql);
        if (plan.statement.type != StatementType::Select)
            throw Error(900, "invalid SQL statement");
        SqliteStatement explain;
        const std::string text = "EXPLAIN QUERY PLAN " + plan.prepared->sql;
        if (sqlite3_prepare_v2(s.db.get(), text.c_str(), -1, explain.receive(), nullptr) !=
            SQLITE_OK)
            throw s.failure(lastFailure(s.db.get()), plan.prepared.get());
        std::vector<std::string> steps;
        while (sqlite3_step(explain.get()) == SQLITE_ROW)
            steps.emplace_back(
                reinterpret_cast<const char*>(sqlite3_column_text(explain.get(), 3)));
        return steps;
    } catch (const std::exception& failure) {
        throw oracleError(failure);
    }
}

void Session::beginTransaction() {
    impl_->requireClientLevel(0);
    impl_->drainStream();
    if (impl_->transaction.client)
        return;
    if (!impl_->transactionOpen())
        impl_->beginClientTransaction();
    impl_->transaction.client = true;
}

void Session::commit() {
    impl_->requireClientLevel(0);
    impl_->drainStream();
    try {
        impl_->commitWork();
    } catch (const std::exception& failure) {
        throw oracleError(failure);
    }
}
void Session::rollback() {
    impl_->requireClientLevel(0);
    impl_->drainStream();
    impl_->rollbackWork();
}
void Session::gatherStatistics() {
    impl_->requireClientLevel(0);
    impl_->requireLiveTransaction();
    impl_->drainStream();
    run(impl_->db.get(), "ANALYZE");
}
bool Session::inTransaction() const {
    return impl_->transaction.client;
}
const std::string& Session::user() const {
    return impl_->user;
}
Installation& Session::installation() {
    return *impl_->installationRef;
}
std::map<std::string, Value>& Session::state() {
    return impl_->state;
}

}  // namespace ora
