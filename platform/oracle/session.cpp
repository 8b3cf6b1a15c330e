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

#include <istream>
#include <streambuf>

#include "platform/oracle/lexer.h"
#include "platform/oracle/session_impl.h"
#include "platform/oracle/statistics.h"
#include "platform/oracle/text.h"

namespace ora {

namespace {

// How deep the statements that server routines run may nest.
constexpr int kMaximumRecursion = 50;

// The longest block text whose plan the cache keeps: a longer one is read and run once.
constexpr std::size_t kCachedBlockText = 64 << 10;

// A text the caller holds, read as a stream without a copy.
class TextView : public std::streambuf {
  public:
    explicit TextView(std::string_view text) {
        char* begin = const_cast<char*>(text.data());  // read, never written
        setg(begin, begin, begin + text.size());
    }
};

// A text read piece by piece from a TextReader.
class TextPieces : public std::streambuf {
  public:
    explicit TextPieces(const TextReader& read) : read_(read) {}

  protected:
    int_type underflow() override {
        piece_.clear();
        while (piece_.empty())
            if (!read_(piece_))
                return traits_type::eof();
        setg(piece_.data(), piece_.data(), piece_.data() + piece_.size());
        return traits_type::to_int_type(piece_[0]);
    }

  private:
    const TextReader& read_;
    std::string piece_;
};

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
    // A session that changed rows leaves the planner's statistics as they follow the data.
    if (db && transaction.writers && sqlite3_total_changes64(db.get()) > 0)
        refreshStaleStatistics(db.get(), *transaction.writers);
}

Session::Session(std::shared_ptr<Installation> installation, std::string user) {
    if (!installation)
        throw Error(1012, "not logged on");
    Installation::Impl& impl = *installation->impl_;
    impl_ =
        std::make_unique<Impl>(std::move(installation), impl, *this, upperAscii(std::move(user)));
}

Session::~Session() = default;

// Runs a statement of the client's, or one that a server routine runs, with the session's rules:
// the nesting bound, the definitions refreshed, and a failure's effect on the transaction.
template <typename Work>
std::unique_ptr<Cursor> Session::Impl::clientStatement(Work&& work) {
    Nesting nesting(depth);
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
    } idle{*this};
    bool wasOpen = false;
    try {
        if (depth == 1)
            drainStream();
        if (depth > kMaximumRecursion)
            throw Error(36, "maximum number of recursive SQL levels (" +
                                std::to_string(kMaximumRecursion) + ") exceeded");
        if (depth == 1)
            refreshDefinitions();
        return work(wasOpen);
    } catch (const std::exception& failure) {
        throw failureOfStatement(oracleError(failure), wasOpen);
    }
}

// A block whose text is read once: its plan is kept by nobody.
std::unique_ptr<Cursor> Session::Impl::runBlockOnce(std::streambuf& text, int firstLine,
                                                    int firstColumn, const BindsView& binds,
                                                    bool& wasOpen) {
    Plan once;
    once.statement.type = StatementType::Block;
    once.cached = false;
    std::istream in(&text);
    wasOpen = transactionOpen();
    runBlock(in, firstLine, firstColumn, once, binds);
    return emptyCursor();
}

std::unique_ptr<Cursor> Session::Impl::execute(std::string_view sql, const BindsView& binds) {
    if (inst.statementObserver)
        inst.statementObserver(sql);
    return clientStatement([&](bool& wasOpen) {
        // A long block's text is read where the caller holds it. A block's statements are read
        // one by one, but its whole text is checked first, as a statement's is.
        if (sql.size() > kCachedBlockText && opensBlock(sql)) {
            requireStatementText(sql);
            TextView text(sql);
            return runBlockOnce(text, 1, 1, binds, wasOpen);
        }
        Plan& plan = planFor(sql);
        wasOpen = transactionOpen();
        if (plan.statement.type == StatementType::Block) {
            requireStatementText(plan.sql);
            TextView text(plan.sql);
            std::istream in(&text);
            runBlock(in, 1, 1, plan, binds);
            return emptyCursor();
        }
        return runStatement(plan.statement, plan, binds);
    });
}

std::unique_ptr<Cursor> Session::execute(std::string_view sql, const Binds& binds) {
    return impl_->execute(sql, binds);
}

std::unique_ptr<Cursor> Session::execute(std::string_view sql,
                                         std::initializer_list<Binds::Braced> binds) {
    if (!BindsView::readInPlace(binds))
        return impl_->execute(sql, Binds(binds));
    return impl_->execute(sql, BindsView(std::span(binds.begin(), binds.size())));
}

std::unique_ptr<Cursor> Session::execute(std::string_view sql, std::span<const HeldBind> binds) {
    return impl_->execute(sql, BindsView(binds));
}

std::unique_ptr<Cursor> Session::executeBlock(const TextReader& read, const Binds& binds,
                                              int firstLine, int firstColumn) {
    Impl& s = *impl_;
    return s.clientStatement([&](bool& wasOpen) {
        TextPieces text(read);
        return s.runBlockOnce(text, firstLine, firstColumn, binds, wasOpen);
    });
}

std::vector<std::string> Session::queryPlan(const std::string& sql) {
    Impl& s = *impl_;
    try {
        s.drainStream();
        Plan& plan = s.planFor(sql);
        if (!plan.prepared)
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
bool Session::objectExists(const std::string& qualifiedName) {
    impl_->drainStream();
    return Impl::exists(impl_->db.get(), "SELECT 1 FROM sqlite_schema WHERE name = ?1",
                        qualifiedName);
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
