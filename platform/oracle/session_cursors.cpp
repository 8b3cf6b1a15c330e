// A session's queries and their cursors: the columns a query describes, its rows read into values
// of their kinds, a query read to its end when it runs (one that a block or a server routine
// runs), and the client's own query, whose rows stream from its statement as the client moves on.
#include <optional>

#include "platform/base/scope_exit.h"
#include "platform/oracle/session_impl.h"

namespace ora {

namespace {

// A query's rows, read to the end when the statement ran (a query that a server routine or a block
// runs).
class RowsCursor : public Cursor {
  public:
    RowsCursor(Columns columns, std::vector<Row> rows, long long affected)
        : columns_(std::move(columns)), rows_(std::move(rows)), affected_(affected) {}
    const std::vector<Column>& columns() const override { return *columns_; }
    bool next() override {
        if (position_ <= rows_.size())
            ++position_;
        return position_ <= rows_.size();
    }
    const Value& value(std::size_t column) const override {
        const Row& row = current();
        if (column >= columns_->size())
            throw Error(1007, "variable not in select list");
        return row[column];
    }
    long long rowsAffected() const override { return affected_; }

  private:
    const Row& current() const {
        if (position_ == 0 || position_ > rows_.size())
            throw Error(1002, "fetch out of sequence");
        return rows_[position_ - 1];
    }

    Columns columns_;
    std::vector<Row> rows_;
    long long affected_;
    std::size_t position_ = 0;  // 0 before the first row, rows + 1 past the last
};

class NoRows : public Cursor {
  public:
    explicit NoRows(long long affected) : affected_(affected) {}
    const std::vector<Column>& columns() const override {
        static const std::vector<Column> none;
        return none;
    }
    bool next() override { return false; }
    const Value& value(std::size_t) const override { throw Error(1002, "fetch out of sequence"); }
    long long rowsAffected() const override { return affected_; }

  private:
    long long affected_;
};

// Reads a result column of the current row into `into`, as a value of the column's kind
// (Kind::Null: of the kind the stored value tells). The column's value is fetched once and
// read through the value interface, which a session's own thread may use unguarded.
void readColumn(sqlite3_stmt* stmt, int i, Kind kind, Value& into) {
    sqlite3_value* value = sqlite3_column_value(stmt, i);
    switch (sqlite3_value_type(value)) {
        case SQLITE_NULL:
            into.setNull();
            break;
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            if (kind == Kind::Date || (kind == Kind::Null && isDateTagged(value)))
                into.setDate(Date{sqlite3_value_double(value)});
            else if (sqlite3_value_type(value) == SQLITE_INTEGER)
                into.setWholeNumber(sqlite3_value_int64(value));
            else
                into.setNumber(sqlite3_value_double(value));
            break;
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
            into.setText(text, static_cast<std::size_t>(sqlite3_value_bytes(value)));
            break;
        }
        default: {
            const auto* data = static_cast<const unsigned char*>(sqlite3_value_blob(value));
            into.setBlob(data, static_cast<std::size_t>(sqlite3_value_bytes(value)));
        }
    }
}

void readRow(sqlite3_stmt* stmt, const std::vector<Column>& columns, Row& row) {
    row.resize(columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i)
        readColumn(stmt, static_cast<int>(i), columns[i].kind, row[i]);
}

// The result columns of a prepared query: their names, and their kinds from the declared
// types of the columns and from the translation (Kind::Null where only the rows can tell).
void describe(Prepared& p, sqlite3_stmt* stmt) {
    const int n = sqlite3_column_count(stmt);
    auto columns = std::make_shared<std::vector<Column>>(static_cast<std::size_t>(n));
    const bool staticKnown = p.staticKinds.size() == static_cast<std::size_t>(n);
    p.resolved = true;
    for (int i = 0; i < n; ++i) {
        Column& c = (*columns)[static_cast<std::size_t>(i)];
        c.name = sqlite3_column_name(stmt, i);
        c.kind = kindOfDeclaredType(sqlite3_column_decltype(stmt, i));
        if (c.kind == Kind::Null && staticKnown)
            c.kind = p.staticKinds[static_cast<std::size_t>(i)];
        if (c.kind == Kind::Null)
            p.resolved = false;
    }
    p.columns = std::move(columns);
}

}  // namespace

std::unique_ptr<Cursor> emptyCursor(long long affected) {
    return std::make_unique<NoRows>(affected);
}

// Texts and blobs are copied: a query read on demand steps on after the caller's binds are gone.
void Session::Impl::bindAll(Prepared& p, const BindsView& binds) {
    p.parameters.bind(p.stmt.get(), binds, Parameters::Texts::Copied);
}

// Moves a statement to its next row: false past the last.
bool Session::Impl::step(Prepared& p) {
    const int rc = sqlite3_step(p.stmt.get());
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        throw failure(lastFailure(db.get()), &p);
    return false;
}

// Runs a query. The client's own query streams its rows when the kinds of its columns are known
// without them; every other query is read to the end here.
std::unique_ptr<Cursor> Session::Impl::query(Prepared& shared, const BindsView& binds,
                                             bool client) {
    if (!shared.columns)
        describe(shared, shared.stmt.get());
    if (client && shared.resolved && !shared.busy)
        return streamed(shared, binds);
    std::unique_ptr<Prepared> copy;
    Prepared& p = idle(shared, copy);
    ResetOnExit reset(p);
    bindAll(p, binds);
    std::vector<Row> rows;
    const bool resolved = shared.resolved;
    std::vector<Column> runtime;
    if (!resolved)
        runtime = *shared.columns;
    while (step(p)) {
        Row& row = rows.emplace_back();
        readRow(p.stmt.get(), resolved ? *shared.columns : runtime, row);
        if (!resolved)
            for (std::size_t i = 0; i < runtime.size(); ++i)
                if (runtime[i].kind == Kind::Null && !row[i].isNull())
                    runtime[i].kind = row[i].kind();
    }
    if (resolved)
        return std::make_unique<RowsCursor>(shared.columns, std::move(rows), 0);
    for (Column& c : runtime)
        if (c.kind == Kind::Null)
            c.kind = Kind::Text;
    return std::make_unique<RowsCursor>(
        std::make_shared<const std::vector<Column>>(std::move(runtime)), std::move(rows), 0);
}

// The rows of the client's own query, read from its statement as the client moves on. The query
// ran its first step when it was executed, so that it reads the data as it stood then and fails
// there when its first row does; a later row's failure comes from the next() that reaches it.
// Before the session runs anything else on its connection, the rows not yet read are drained into
// memory: no other statement runs between two steps of this one, and the cursor may outlive its
// session. Dropped before its end, the cursor runs the rest of its statement, as every query runs
// to its end.
class Session::Impl::Stream : public Cursor {
  public:
    Stream(Impl& session, Prepared& p) : session_(&session), p_(&p), columns_(p.columns) {
        p.busy = true;
        session.stream = this;
    }
    ~Stream() override {
        if (!session_)
            return;
        try {
            Nesting nesting(session_->depth);
            if (started_)
                while (session_->step(*p_)) {
                }
        } catch (...) {
        }
        release();
    }
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    // Binds the query and steps to its first row.
    void start(const BindsView& binds) {
        const ScopeFailure releaseStatement([&] { release(); });
        session_->bindAll(*p_, binds);
        started_ = true;
        ahead_ = advance();
    }

    const std::vector<Column>& columns() const override { return *columns_; }

    bool next() override {
        current_ = false;
        if (ahead_) {
            ahead_ = false;
            return current_ = true;
        }
        if (session_) {
            try {
                return current_ = advance();
            } catch (const std::exception& failure) {
                throw oracleError(failure);
            }
        }
        if (drainedAt_ < drained_.size()) {
            row_ = std::move(drained_[drainedAt_++]);
            return current_ = true;
        }
        if (failure_) {
            const Error failure = *failure_;
            failure_.reset();
            throw failure;
        }
        return false;
    }

    const Value& value(std::size_t column) const override {
        checkCurrent();
        if (column >= columns_->size())
            throw Error(1007, "variable not in select list");
        return row_[column];
    }

    long long rowsAffected() const override { return 0; }

    void drain() {
        if (!session_)
            return;
        try {
            Nesting nesting(session_->depth);
            while (session_->step(*p_))
                readRow(p_->stmt.get(), *columns_, drained_.emplace_back());
        } catch (const std::exception& failure) {
            failure_ = oracleError(failure);
        }
        release();
    }

  private:
    // Steps the statement into row_; past the last row, the statement is done with.
    bool advance() {
        {
            const ScopeFailure releaseStatement([&] { release(); });
            Nesting nesting(session_->depth);
            if (session_->step(*p_)) {
                readRow(p_->stmt.get(), *columns_, row_);
                return true;
            }
        }
        release();
        return false;
    }

    void checkCurrent() const {
        if (!current_)
            throw Error(1002, "fetch out of sequence");
    }

    void release() {
        if (!session_)
            return;
        sqlite3_reset(p_->stmt.get());
        p_->busy = false;
        if (session_->stream == this)
            session_->stream = nullptr;
        session_->recordPendingMarks();  // the client's statement has ended
        session_ = nullptr;
    }

    Impl* session_;  // while the statement is open
    Prepared* p_;
    Columns columns_;
    Row row_;
    bool started_ = false;
    bool ahead_ = false;    // row_ holds the first row, which next() has not yet reached
    bool current_ = false;  // row_ is the row the client is on
    std::vector<Row> drained_;
    std::size_t drainedAt_ = 0;
    std::optional<Error> failure_;  // met while draining, raised past the drained rows
};

std::unique_ptr<Cursor> Session::Impl::streamed(Prepared& p, const BindsView& binds) {
    auto cursor = std::make_unique<Stream>(*this, p);
    cursor->start(binds);
    return cursor;
}

// Reads the rest of the client's streaming query into memory: the session is about to run
// something else on its connection.
void Session::Impl::drainStream() {
    if (stream)
        stream->drain();
}

}  // namespace ora
