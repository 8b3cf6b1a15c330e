// Sessions: each holds its own SQLite connections, a cache of translated statements, the
// transaction rule of the client engine (each statement commits by itself unless the client began
// a transaction), the block runner, the per-session state of the server routines and its own
// copies of the temporary tables.
#include <sqlite3.h>

#include <new>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "platform/base/scope_exit.h"
#include "platform/oracle/calendar.h"
#include "platform/oracle/foreign_keys.h"
#include "platform/oracle/installation_impl.h"
#include "platform/oracle/parameters.h"
#include "platform/oracle/parser.h"
#include "platform/oracle/sequence_marks.h"
#include "platform/oracle/sequence_store.h"
#include "platform/oracle/sql_functions.h"
#include "platform/oracle/sql_writer.h"
#include "platform/oracle/sqlite_errors.h"
#include "platform/oracle/text.h"
#include "platform/oracle/translator.h"
#include "platform/oracle/writer_queue.h"

namespace ora {

namespace {

// How deep the statements that server routines run may nest.
constexpr int kMaximumRecursion = 50;

// What a session's statement cache holds at most: plans of this many texts, and prepared
// statements of this many bytes of the storage engine's memory (a statement takes some 5 KB, a
// long query more). Past either, a new text empties the cache; past the bytes, a block lets go of
// each of its statements once it ran.
constexpr std::size_t kCachedPlans = 2000;
constexpr sqlite3_int64 kCachedBytes = 16 << 20;

// The catalogue table of the temporary tables (created with the first one).
const std::string kTemporaryTables = "ZELNA$TEMPORARY_TABLES";

// A translated statement prepared on the session's connection.
struct Prepared {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_stmt* boundRounding = nullptr;  // Translation::boundRoundingSql, where there is one
    std::string sql;
    Parameters parameters;
    std::vector<Kind> staticKinds;
    std::string targetTable;
    StatementType type = StatementType::Empty;
    bool busy = false;
    sqlite3_int64 bytes = 0;  // the storage engine's memory for the prepared statements
    std::shared_ptr<const std::vector<Column>> columns;  // described at the first run
    bool resolved = false;  // every column's kind known without the rows

    Prepared() = default;
    Prepared(const Prepared&) = delete;
    Prepared& operator=(const Prepared&) = delete;
    ~Prepared() {
        sqlite3_finalize(stmt);
        sqlite3_finalize(boundRounding);
    }
};

// A statement text as parsed once: its prepared form, and those of the statements inside a block.
struct Plan {
    std::string sql;
    Statement statement;
    std::unique_ptr<Prepared> prepared;
    std::map<const void*, std::unique_ptr<Prepared>> parts;
};

// Hashes a text and a view of one alike: the plan cache is searched without copying the text.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>{}(text);
    }
};

using Columns = std::shared_ptr<const std::vector<Column>>;

using Row = std::vector<Value>;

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

// The result of a statement without rows: how many rows it changed.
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

std::unique_ptr<Cursor> emptyCursor(long long affected = 0) {
    return std::make_unique<NoRows>(affected);
}

// Counts a level of statements for as long as it lives.
class Nesting {
  public:
    explicit Nesting(int& depth) : depth_(depth) { ++depth_; }
    ~Nesting() { --depth_; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

  private:
    int& depth_;
};

class ResetOnExit {
  public:
    explicit ResetOnExit(Prepared& p) : ResetOnExit(p, p.stmt) {}
    ResetOnExit(Prepared& p, sqlite3_stmt* running) : p_(p), running_(running) { p_.busy = true; }
    ~ResetOnExit() {
        sqlite3_reset(running_);
        p_.busy = false;
    }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

  private:
    Prepared& p_;
    sqlite3_stmt* running_;
};

}  // namespace

struct Session::Impl : FunctionHost, Catalog {
    class Stream;

    std::shared_ptr<Installation> installationRef;
    Installation::Impl& inst;
    Session& owner;
    std::string user;
    sqlite3* db = nullptr;
    sqlite3* sequences = nullptr;
    std::map<std::string, Value> state;
    NlsSettings nlsSettings;
    bool clientTransaction = false;
    // The storage engine ended by itself (a full disk) the transaction of a unit of work that goes
    // on, the client's or the statement's a server routine runs in: nothing more runs in the unit
    // until the client rolls back, rather than have its later statements commit one by one.
    bool transactionLost = false;
    int depth = 0;
    long generation = -1;
    bool copiesStale = true;  // temporary tables may lack their copy in this session
    std::unordered_map<std::string, std::unique_ptr<Plan>, TextHash, std::equal_to<>> cache;
    Plan* lastPlan = nullptr;  // the plan planFor gave last: a statement run again skips the hash
    sqlite3_int64 cachedBytes = 0;  // Prepared::bytes of the statements the cache holds
    std::map<std::string, ColumnList> tables;
    std::map<std::string, std::map<std::string, int>> scales;
    std::map<std::string, double> currentValues;
    std::unique_ptr<SequenceStore> sequenceStore;
    Stream* stream = nullptr;            // the client's query whose statement is still open, if any
    std::optional<WriterQueue> writers;  // none on a read-only installation

    Impl(std::shared_ptr<Installation> installation, Installation::Impl& impl, Session& session,
         std::string userName)
        : installationRef(std::move(installation)),
          inst(impl),
          owner(session),
          user(std::move(userName)) {
        if (!inst.readOnly)
            writers.emplace(inst.lockPath);
        db = inst.openMain();
        sequences = inst.openSequences();
        sequenceStore = std::make_unique<SequenceStore>(sequences);
        sqlite3_busy_timeout(db, inst.lockTimeoutMilliseconds());
        sqlite3_busy_timeout(sequences, inst.lockTimeoutMilliseconds());
        registerFunctions(db, this);
    }

    ~Impl() override {
        drainStream();
        clearPlans();
        sequenceStore.reset();
        if (db && !sqlite3_get_autocommit(db))
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        if (db)
            recordPendingMarks();
        sqlite3_close_v2(db);
        sqlite3_close_v2(sequences);
    }

    // ---- FunctionHost

    double now() override { return localNow() + inst.clockOffset.load(); }
    const std::string& userName() const override { return user; }
    const NlsSettings& nls() const override { return nlsSettings; }

    double nextValue(const std::string& sequence) override {
        inst.requireWritable();
        sqlite3_busy_timeout(sequences, inst.lockTimeoutMilliseconds());
        const SequenceStore::Drawn drawn = sequenceStore->next(sequence);
        // A cycling sequence hands its values out again by design: no mark holds it back.
        if (!drawn.cycles)
            inst.marks.handedOut(sequence, drawn.origin, drawn.value, drawn.increment);
        currentValues[sequence] = drawn.value;
        return drawn.value;
    }

    double currentValue(const std::string& sequence) override {
        const auto it = currentValues.find(sequence);
        if (it == currentValues.end())
            throw Error(8002, "sequence " + sequence.substr(sequence.find('.') + 1) +
                                  ".CURRVAL is not yet defined in this session");
        return it->second;
    }

    Value callRoutine(int slot, const std::vector<Value>& arguments) override {
        Routine routine = inst.routine(slot);
        return routine(owner, arguments);
    }

    // ---- Catalog

    ColumnList tableColumns(const std::string& table) override {
        const auto it = tables.find(table);
        if (it != tables.end())
            return it->second;
        ColumnList columns;
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT name, type FROM pragma_table_info(?1)", -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, table.c_str(), -1, SQLITE_TRANSIENT);
        std::map<std::string, int>& scaleOf = scales[table];
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const char* type = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
            const char* name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            columns.emplace_back(name, kindOfDeclaredType(type));
            scaleOf[name] = declaredScale(type);
        }
        sqlite3_finalize(stmt);
        tables[table] = columns;
        return columns;
    }

    int columnScale(const std::string& table, const std::string& column) override {
        tableColumns(table);
        const auto& scaleOf = scales[table];
        const auto it = scaleOf.find(column);
        return it == scaleOf.end() ? kUnscaled : it->second;
    }

    int routineSlot(const std::string& qualifiedName) override {
        return inst.functionSlotOf(qualifiedName);
    }

    bool exists(sqlite3* connection, const char* sql, const std::string& key) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(connection, sql, -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        const bool found = sqlite3_step(stmt) == SQLITE_ROW;
        sqlite3_finalize(stmt);
        return found;
    }

    bool sequenceExists(const std::string& name) override { return sequenceStore->exists(name); }

    bool schemaExists(const std::string& schema) override {
        return exists(db, "SELECT 1 FROM \"ZELNA$SCHEMAS\" WHERE NAME = ?1", schema);
    }

    const std::string& currentSchema() override { return user; }

    std::string lookUp(const char* sql, const std::string& a, const std::string& b = {}) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, a.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 2, b.c_str(), -1, SQLITE_TRANSIENT);
        std::string found;
        int rows = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            ++rows;
            found = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
        sqlite3_finalize(stmt);
        return rows == 1 ? found : std::string();
    }

    // ---- errors

    Error failure(EngineFailure engineFailure, const Prepared* p,
                  StatementType statement = StatementType::Empty) {
        engineFailure.raised = failures().take(engineFailure.code);
        if (inst.readOnly && (engineFailure.code & 0xff) == SQLITE_READONLY)
            return inst.readOnlyRefusal();
        ErrorContext context;
        context.statement = statement;
        if (p) {
            context.table = p->targetTable;
            context.statement = p->type;
        }
        context.uniqueConstraintName = [this, &context](const std::string& detail) {
            const std::size_t comma = detail.find(',');
            const std::string first = detail.substr(0, comma);
            const std::string table = first.substr(0, first.rfind('.'));
            std::string columns;
            for (std::size_t at = 0; at != std::string::npos;) {
                const std::size_t end = detail.find(", ", at);
                const std::string part =
                    detail.substr(at, end == std::string::npos ? std::string::npos : end - at);
                columns += (columns.empty() ? "" : ",") + part.substr(part.rfind('.') + 1);
                at = end == std::string::npos ? end : end + 2;
            }
            const std::string name = lookUp(
                "SELECT CONSTRAINT_NAME FROM \"ZELNA$CONSTRAINTS\" WHERE TABLE_NAME = ?1 AND "
                "COLUMNS = ?2 "
                "AND KIND IN ('P', 'U')",
                table, columns);
            return name.empty() ? (table.empty() ? context.table : table) : name;
        };
        context.qualifiedConstraint = [this, &context](const std::string& name) {
            std::string found = lookUp(
                "SELECT CONSTRAINT_NAME FROM \"ZELNA$CONSTRAINTS\" WHERE CONSTRAINT_NAME LIKE '%.' "
                "|| ?1",
                name);
            if (!found.empty())
                return found;
            return context.table.substr(0, context.table.find('.')) + "." + name;
        };
        context.foreignKeyName = [this, &context]() {
            std::string found = lookUp(
                "SELECT CONSTRAINT_NAME FROM \"ZELNA$CONSTRAINTS\" WHERE TABLE_NAME = ?1 AND KIND "
                "= 'R'",
                context.table);
            return found.empty() ? context.table : found;
        };
        return sqliteError(engineFailure, context);
    }

    // ---- preparing

    std::unique_ptr<Prepared> prepare(const Translation& t, StatementType type) {
        auto p = std::make_unique<Prepared>();
        p->sql = t.sql;
        p->parameters = Parameters(t.binds, t.boundScales, t.boundAsText);
        p->staticKinds = t.kinds;
        p->targetTable = t.targetTable;
        p->type = type;
        if (sqlite3_prepare_v3(db, t.sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &p->stmt,
                               nullptr) != SQLITE_OK)
            throw failure(lastFailure(db), p.get());
        if (!t.boundRoundingSql.empty() &&
            sqlite3_prepare_v3(db, t.boundRoundingSql.c_str(), -1, SQLITE_PREPARE_PERSISTENT,
                               &p->boundRounding, nullptr) != SQLITE_OK)
            throw failure(lastFailure(db), p.get());
        for (sqlite3_stmt* stmt : {p->stmt, p->boundRounding})
            if (stmt)
                p->bytes += sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_MEMUSED, 0);
        return p;
    }

    // A prepared statement that a plan's parts take, counted in the cache's size.
    std::unique_ptr<Prepared> cached(std::unique_ptr<Prepared> p) {
        cachedBytes += p->bytes;
        return p;
    }

    // Past the cache's size, a block lets go of the prepared forms of a statement that ran.
    void letGoPastCacheSize(Plan& plan, const Statement& st) {
        for (const void* part :
             {static_cast<const void*>(&st), static_cast<const void*>(st.call.get())}) {
            const auto it = plan.parts.find(part);
            if (cachedBytes <= kCachedBytes || it == plan.parts.end() || !it->second ||
                it->second->busy)
                continue;
            cachedBytes -= it->second->bytes;
            plan.parts.erase(it);
        }
    }

    std::unique_ptr<Prepared> copyOf(const Prepared& original) {
        auto p = std::make_unique<Prepared>();
        p->sql = original.sql;
        p->parameters = original.parameters;
        p->staticKinds = original.staticKinds;
        p->targetTable = original.targetTable;
        p->type = original.type;
        if (sqlite3_prepare_v2(db, p->sql.c_str(), -1, &p->stmt, nullptr) != SQLITE_OK)
            throw failure(lastFailure(db), p.get());
        return p;
    }

    static bool isDml(StatementType type) {
        return type == StatementType::Select || type == StatementType::Insert ||
               type == StatementType::Update || type == StatementType::Delete;
    }

    void clearPlans() {
        cache.clear();
        lastPlan = nullptr;
        cachedBytes = 0;
    }

    Plan& planFor(std::string_view sql) {
        if (lastPlan && lastPlan->sql == sql)
            return *lastPlan;
        const auto it = cache.find(sql);
        if (it != cache.end())
            return *(lastPlan = it->second.get());
        auto plan = std::make_unique<Plan>();
        plan->sql = sql;
        plan->statement = parseStatement(plan->sql);
        if (isDml(plan->statement.type))
            plan->prepared = prepare(translateDml(plan->statement, *this), plan->statement.type);
        if ((cache.size() >= kCachedPlans || cachedBytes >= kCachedBytes) && depth == 1)
            clearPlans();
        if (plan->prepared)
            cachedBytes += plan->prepared->bytes;
        return *(lastPlan = cache.emplace(sql, std::move(plan)).first->second.get());
    }

    Prepared& partFor(Plan& plan, const Statement& st) {
        auto& slot = plan.parts[&st];
        if (!slot)
            slot = cached(prepare(translateDml(st, *this), st.type));
        return *slot;
    }

    // ---- running

    // Texts and blobs are copied: a query read on demand steps on after the caller's binds are
    // gone.
    static void bindAll(Prepared& p, const Binds& binds) {
        p.parameters.bind(p.stmt, binds, Parameters::Texts::Copied);
    }

    // Reads a result column of the current row into `into`, as a value of the column's kind
    // (Kind::Null: of the kind the stored value tells). The column's value is fetched once and
    // read through the value interface, which a session's own thread may use unguarded.
    static void readColumn(sqlite3_stmt* stmt, int i, Kind kind, Value& into) {
        sqlite3_value* value = sqlite3_column_value(stmt, i);
        switch (sqlite3_value_type(value)) {
            case SQLITE_NULL:
                into.setNull();
                break;
            case SQLITE_INTEGER:
            case SQLITE_FLOAT:
                if (kind == Kind::Date || (kind == Kind::Null && isDateTagged(value)))
                    into.setDate(Date{sqlite3_value_double(value)});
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

    static void readRow(sqlite3_stmt* stmt, const std::vector<Column>& columns, Row& row) {
        row.resize(columns.size());
        for (std::size_t i = 0; i < columns.size(); ++i)
            readColumn(stmt, static_cast<int>(i), columns[i].kind, row[i]);
    }

    // Moves a statement to its next row: false past the last.
    bool step(Prepared& p) {
        const int rc = sqlite3_step(p.stmt);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE)
            throw failure(lastFailure(db), &p);
        return false;
    }

    // Runs a query. The client's own query streams its rows when the kinds of its columns are
    // known without them; every other query is read to the end here.
    std::unique_ptr<Cursor> query(Prepared& shared, const Binds& binds, bool client = false) {
        if (!shared.columns)
            describe(shared, shared.stmt);
        if (client && shared.resolved && !shared.busy)
            return streamed(shared, binds);
        std::unique_ptr<Prepared> copy;
        Prepared* p = &shared;
        if (shared.busy) {
            copy = copyOf(shared);
            p = copy.get();
        }
        ResetOnExit reset(*p);
        bindAll(*p, binds);
        std::vector<Row> rows;
        const bool resolved = shared.resolved;
        std::vector<Column> runtime;
        if (!resolved)
            runtime = *shared.columns;
        while (step(*p)) {
            Row& row = rows.emplace_back();
            readRow(p->stmt, resolved ? *shared.columns : runtime, row);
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

    std::unique_ptr<Cursor> streamed(Prepared& p, const Binds& binds);

    // Reads the rest of the client's streaming query into memory: the session is about to run
    // something else on its connection.
    void drainStream();

    // The result columns of a prepared query: their names, and their kinds from the declared
    // types of the columns and from the translation (Kind::Null where only the rows can tell).
    static void describe(Prepared& p, sqlite3_stmt* stmt) {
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

    long long write(Prepared& shared, const Binds& binds, bool mayCommit) {
        std::unique_ptr<Prepared> copy;
        Prepared* p = &shared;
        if (shared.busy) {
            copy = copyOf(shared);
            p = copy.get();
        }
        const bool own = mayCommit && depth == 1 && sqlite3_get_autocommit(db);
        if (own)
            beginWrite();
        const ScopeFailure rollback([&] {
            if (own && !sqlite3_get_autocommit(db))
                sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        });
        // The statement runs to its end here, while the caller's binds live.
        constexpr Parameters::Texts texts = Parameters::Texts::Borrowed;
        sqlite3_stmt* stmt = p->boundRounding;
        if (!stmt || !p->parameters.bindRounding(stmt, binds, texts)) {
            stmt = p->stmt;
            p->parameters.bind(stmt, binds, texts);
        }
        ResetOnExit reset(*p, stmt);
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE) {
            const EngineFailure engineFailure = lastFailure(db);
            if (engineFailure.code == SQLITE_CONSTRAINT_FOREIGNKEY) {
                sqlite3_reset(stmt);
                throw foreignKeyFailure(*p, binds);
            }
            throw failure(engineFailure, p);
        }
        const long long changed = sqlite3_changes64(db);
        if (own)
            commitWrite();
        return changed;
    }

    // SQLite does not name the key that failed: the statement runs again with deferred checks
    // inside a savepoint that is rolled back, and the check names the child table and its key.
    Error foreignKeyFailure(Prepared& p, const Binds& binds) {
        sqlite3_reset(p.stmt);
        std::string table, columns;
        run(db, "SAVEPOINT ZELNA_KEY_PROBE");
        run(db, "PRAGMA defer_foreign_keys=ON");
        bindAll(p, binds);
        while (sqlite3_step(p.stmt) == SQLITE_ROW) {
        }
        sqlite3_reset(p.stmt);
        sqlite3_stmt* check = nullptr;
        sqlite3_prepare_v2(db, "SELECT \"table\", fkid FROM pragma_foreign_key_check() LIMIT 1", -1,
                           &check, nullptr);
        if (sqlite3_step(check) == SQLITE_ROW) {
            table = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
            const int key = sqlite3_column_int(check, 1);
            sqlite3_finalize(check);
            sqlite3_prepare_v2(
                db, "SELECT \"from\" FROM pragma_foreign_key_list(?1) WHERE id = ?2 ORDER BY seq",
                -1, &check, nullptr);
            sqlite3_bind_text(check, 1, table.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(check, 2, key);
            while (sqlite3_step(check) == SQLITE_ROW)
                columns +=
                    (columns.empty() ? "" : ",") +
                    std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)));
        }
        sqlite3_finalize(check);
        sqlite3_exec(db, "ROLLBACK TO ZELNA_KEY_PROBE", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "RELEASE ZELNA_KEY_PROBE", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "PRAGMA defer_foreign_keys=OFF", nullptr, nullptr, nullptr);
        std::string name = lookUp(
            "SELECT CONSTRAINT_NAME FROM \"ZELNA$CONSTRAINTS\" WHERE TABLE_NAME = ?1 AND COLUMNS = "
            "?2 AND KIND = 'R'",
            table, columns);
        if (name.empty())
            name = table.empty() ? p.targetTable : table;
        // Rows of another table that lost their parent: a delete, or a parent key changed.
        if (p.type == StatementType::Delete || (!table.empty() && table != p.targetTable))
            return Error(2292, "integrity constraint (" + name + ") violated - child record found");
        return Error(2291, "integrity constraint (" + name + ") violated - parent key not found");
    }

    // Transactions are the client's: no statement while it runs (a block, a server routine it
    // calls, a statement such a routine runs) begins or ends one, nor runs DDL, which commits. A
    // block is so all or nothing; its own COMMIT and ROLLBACK are the client's, at `level` 1.
    void requireClientLevel(int level) const {
        if (depth > level)
            throw Error(14552, "cannot perform a DDL, commit or rollback inside a query or DML");
    }

    // Begins a write transaction once the installation's queue of writers comes to this session;
    // the session keeps its place until the transaction ends (releaseIfIdle). On a read-only
    // installation the transaction only reads, but for the session's temporary tables.
    void beginWrite() {
        if (!writers) {
            run(db, "BEGIN");
            return;
        }
        writers->acquire(inst.lockTimeout.load());
        const ScopeFailure leaveQueue([&] { releaseIfIdle(); });
        sqlite3_busy_timeout(db, inst.lockTimeoutMilliseconds());
        run(db, "BEGIN IMMEDIATE");
    }

    void releaseIfIdle() noexcept {
        if (!sqlite3_get_autocommit(db))
            return;
        recordPendingMarks();
        if (writers)
            writers->release();
    }

    // Commits the session's transaction with the marks of the sequence values handed out that no
    // commit carried yet.
    void commitWrite() {
        const std::vector<SequenceMarks::Mark> recording = inst.marks.pending();
        SequenceMarks::record(db, recording);
        run(db, "COMMIT");
        inst.marks.recorded(recording);
    }

    // An idle session records the marks that no commit carried, if the installation's lock is
    // free right now; otherwise they wait for the next commit of a session of the installation.
    void recordPendingMarks() noexcept {
        if (!writers || stream || !sqlite3_get_autocommit(db) || inst.marks.empty())
            return;
        try {
            sqlite3_busy_timeout(db, 0);
            if (writers->tryAcquire() &&
                sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK) {
                try {
                    commitWrite();
                } catch (const std::exception&) {
                    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
                }
            }
        } catch (const std::exception&) {
            // The marks stay pending.
        }
        sqlite3_busy_timeout(db, inst.lockTimeoutMilliseconds());
        writers->release();
    }

    static Error rolledBack(const Error& failure) {
        return Error(failure.code(), failure.message() + " - the transaction was rolled back");
    }

    // A statement's failure, which lost the unit's transaction if the storage engine ended it by
    // itself (a full disk) while the unit goes on; `wasOpen`: a transaction was open as the
    // statement began.
    Error failureOfStatement(const Error& failure, bool wasOpen) {
        if (transactionLost || !wasOpen || !sqlite3_get_autocommit(db) ||
            (depth == 1 && !clientTransaction))
            return failure;
        transactionLost = true;
        return rolledBack(failure);
    }

    void requireLiveTransaction() const {
        if (transactionLost)
            throw Error(25402, "transaction must roll back");
    }

    // A commit that the storage engine fails and rolls back ends the client's transaction: the
    // failure says so.
    void commitWork() {
        requireLiveTransaction();
        if (!sqlite3_get_autocommit(db)) {
            try {
                commitWrite();
            } catch (const std::exception& failure) {
                if (!sqlite3_get_autocommit(db))
                    throw;
                clientTransaction = false;
                releaseIfIdle();
                throw rolledBack(oracleError(failure));
            }
        }
        clientTransaction = false;
        releaseIfIdle();
    }

    void rollbackWork() {
        if (!sqlite3_get_autocommit(db))
            run(db, "ROLLBACK");
        clientTransaction = false;
        transactionLost = false;
        releaseIfIdle();
    }

    // Brings the session up to the installation's definitions before the client's statement or
    // transaction: what was translated before another session changed them is dropped, and every
    // temporary table gets this session's copy.
    void refreshDefinitions() {
        if (generation != inst.generation.load()) {
            clearPlans();
            tables.clear();
            scales.clear();
            generation = inst.generation.load();
            copiesStale = true;
        }
        makeTemporaryCopies();
    }

    // The client's transaction begins with the session's copies of the temporary tables made:
    // once the session holds the writers' turn, when no other session changes the definitions,
    // and before the transaction, whose rollback would take them away again.
    void beginClientTransaction() {
        if (writers)
            writers->acquire(inst.lockTimeout.load());
        const ScopeFailure leaveQueue([&] { releaseIfIdle(); });
        refreshDefinitions();
        beginWrite();
    }

    // Gives this session its copy of every temporary table that lacks one. Only outside a
    // transaction, so that no rollback can take a copy away again.
    void makeTemporaryCopies() {
        if (!copiesStale || !sqlite3_get_autocommit(db))
            return;
        if (exists(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1",
                   kTemporaryTables)) {
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(db, "SELECT COPY FROM \"ZELNA$TEMPORARY_TABLES\"", -1, &stmt,
                               nullptr);
            std::vector<std::string> copies;
            while (sqlite3_step(stmt) == SQLITE_ROW)
                copies.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
            sqlite3_finalize(stmt);
            for (const std::string& copy : copies)
                run(db, copy.c_str());
        }
        copiesStale = false;
    }

    bool isTemporary(const std::string& table) {
        return exists(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1",
                      kTemporaryTables) &&
               exists(db, "SELECT 1 FROM \"ZELNA$TEMPORARY_TABLES\" WHERE NAME = ?1", table);
    }

    // The catalogue of temporary tables: their names and the statement of a session's copy.
    void recordTemporary(const DdlPlan& plan) {
        run(db,
            "CREATE TABLE IF NOT EXISTS \"ZELNA$TEMPORARY_TABLES\" (NAME TEXT PRIMARY KEY, "
            "COPY TEXT NOT NULL)");
        insertTexts("INSERT INTO \"ZELNA$TEMPORARY_TABLES\" VALUES (?1, ?2)",
                    {&plan.temporaryTable, &plan.temporaryCopy});
    }

    // Runs an INSERT of the engine's catalogue with these texts as ?1, ?2 ...
    void insertTexts(const char* sql, std::initializer_list<const std::string*> texts) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        int position = 0;
        for (const std::string* text : texts)
            sqlite3_bind_text(stmt, ++position, text->c_str(), -1, SQLITE_TRANSIENT);
        const int rc = sqlite3_step(stmt);
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE)
            throw failure(lastFailure(db), nullptr);
    }

    void ddl(const Statement& st) {
        requireClientLevel(1);
        const DdlPlan plan = translateDdl(st, *this);
        if (!plan.indexedTable.empty() && isTemporary(plan.indexedTable))
            throw Error(14451, "unsupported feature with temporary table");
        const bool reopen = clientTransaction;
        if (!sqlite3_get_autocommit(db))
            commitWrite();
        try {
            changeDefinitions(st, plan);
        } catch (...) {
            // The work before the statement is committed; the client's transaction goes on.
            if (reopen)
                beginWrite();
            throw;
        }
        ++inst.generation;
        tables.clear();
        scales.clear();
        copiesStale = true;
        makeTemporaryCopies();
        if (reopen)
            beginWrite();
    }

    // The changes of a DDL statement, in a transaction of their own.
    void changeDefinitions(const Statement& st, const DdlPlan& plan) {
        if (!plan.sequence.empty()) {
            sequenceDdl(plan);
        } else {
            inst.requireWritable();
            beginWrite();
            const ScopeFailure rollback(
                [&] { sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr); });
            if (!plan.droppedTable.empty()) {
                for (const ReleasedKey& key :
                     releaseReferences(db, plan.droppedTable, plan.cascadeConstraints))
                    lookUp(
                        "DELETE FROM \"ZELNA$CONSTRAINTS\" WHERE TABLE_NAME = ?1 AND "
                        "CONSTRAINT_NAME = ?2 AND KIND = 'R'",
                        key.table, key.table.substr(0, key.table.find('.')) + "." + key.name);
                run(db, ("DROP TABLE IF EXISTS temp." + quoteName(plan.droppedTable)).c_str());
            }
            for (const std::string& sql : plan.sql)
                if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
                    throw failure(lastFailure(db), nullptr, st.type);
            for (const DdlPlan::Constraint& c : plan.constraints)
                record(c);
            if (!plan.temporaryCopy.empty())
                recordTemporary(plan);
            if (!plan.droppedTable.empty()) {
                lookUp("DELETE FROM \"ZELNA$CONSTRAINTS\" WHERE TABLE_NAME = ?1",
                       plan.droppedTable);
                if (isTemporary(plan.droppedTable))
                    lookUp("DELETE FROM \"ZELNA$TEMPORARY_TABLES\" WHERE NAME = ?1",
                           plan.droppedTable);
            }
            commitWrite();
        }
    }

    void record(const DdlPlan::Constraint& c) {
        insertTexts("INSERT INTO \"ZELNA$CONSTRAINTS\" VALUES (?1, ?2, ?3, ?4)",
                    {&c.table, &c.name, &c.kind, &c.columns});
    }

    void sequenceDdl(const DdlPlan& plan) {
        inst.requireWritable();
        sqlite3_busy_timeout(sequences, inst.lockTimeoutMilliseconds());
        if (plan.dropSequence)
            sequenceStore->drop(plan.sequence);
        else
            sequenceStore->create(plan);
    }

    void beginBlock() {
        if (sqlite3_get_autocommit(db))
            beginWrite();
        run(db, "SAVEPOINT ZELNA_BLOCK");
    }

    void block(const Block& b, Plan& plan, const Binds& binds) {
        const bool ownTransaction = depth == 1 && !clientTransaction;
        beginBlock();
        try {
            for (const Statement& st : b.statements) {
                if (st.type == StatementType::Commit || st.type == StatementType::Rollback) {
                    requireClientLevel(1);
                    if (st.type == StatementType::Commit)
                        requireLiveTransaction();
                    transactionLost = false;  // a rollback ends the lost unit of work
                    if (!sqlite3_get_autocommit(db)) {
                        if (st.type == StatementType::Commit)
                            commitWrite();
                        else
                            run(db, "ROLLBACK");
                    }
                    beginBlock();
                } else {
                    runStatement(st, plan, binds, true);
                    letGoPastCacheSize(plan, st);
                }
            }
            if (!sqlite3_get_autocommit(db))
                sqlite3_exec(db, "RELEASE ZELNA_BLOCK", nullptr, nullptr, nullptr);
            if (ownTransaction && !sqlite3_get_autocommit(db))
                commitWrite();
        } catch (...) {
            if (!sqlite3_get_autocommit(db)) {
                sqlite3_exec(db, "ROLLBACK TO ZELNA_BLOCK", nullptr, nullptr, nullptr);
                sqlite3_exec(db, "RELEASE ZELNA_BLOCK", nullptr, nullptr, nullptr);
                if (ownTransaction)
                    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            }
            throw;
        }
    }

    void call(const Statement& st, Plan& plan, const Binds& binds) {
        const Expr& c = *st.call;
        std::string name;
        for (const std::string& part : c.name)
            name += (name.empty() ? "" : ".") + part;
        int slot = inst.slotOf(name);
        if (slot < 0)
            slot = inst.slotOf(user + "." + name);
        if (slot < 0)
            throw Error(6550, lineAndColumn(plan.sql, c.offset) + ":\nPLS-00201: identifier '" +
                                  name + "' must be declared");
        std::vector<Value> arguments(c.args.size());
        std::vector<const Expr*> computed;
        std::vector<std::size_t> computedAt;
        for (std::size_t i = 0; i < c.args.size(); ++i) {
            const Expr& a = *c.args[i];
            if (a.type == ExprType::Bind) {
                const auto it = binds.find(a.text);
                if (it == binds.end())
                    throw Error(1008, "not all variables bound");
                if (it->second.kind() == Kind::Text)
                    requireUtf8(a.text, it->second);
                arguments[i] = it->second;
            } else {
                computedAt.push_back(i);
                computed.push_back(&a);
            }
        }
        if (!computedAt.empty()) {
            auto& slotPrepared = plan.parts[&c];
            if (!slotPrepared)
                slotPrepared =
                    cached(prepare(translateExpressions(computed, *this), StatementType::Select));
            std::unique_ptr<Cursor> values = query(*slotPrepared, binds);
            values->next();
            for (std::size_t k = 0; k < computedAt.size(); ++k)
                arguments[computedAt[k]] = values->value(k);
        }
        Routine routine = inst.routine(slot);
        try {
            routine(owner, arguments);
        } catch (const Error&) {
            throw;
        } catch (const std::bad_alloc&) {
            throw;  // Oracle's lack of memory (ORA-04030)
        } catch (const std::exception& e) {
            throw Error(6510, std::string("PL/SQL: unhandled exception: ") + e.what());
        }
    }

    std::unique_ptr<Cursor> runStatement(const Statement& st, Plan& plan, const Binds& binds,
                                         bool inBlock) {
        if (st.type != StatementType::Rollback)
            requireLiveTransaction();
        switch (st.type) {
            case StatementType::Empty:
            case StatementType::Null:
            case StatementType::SetRole:
                return emptyCursor();
            case StatementType::AlterSession:
                if (st.setting == "NLS_DATE_FORMAT")
                    nlsSettings.dateFormat = st.settingValue;
                else if (st.setting == "NLS_DATE_LANGUAGE" || st.setting == "NLS_LANGUAGE")
                    nlsSettings.dateLanguage = upperAscii(st.settingValue);
                return emptyCursor();
            case StatementType::Commit:
                requireClientLevel(1);
                commitWork();
                return emptyCursor();
            case StatementType::Rollback:
                requireClientLevel(1);
                rollbackWork();
                return emptyCursor();
            case StatementType::Select:
                if (inBlock)
                    return query(partFor(plan, st), binds);
                return query(*plan.prepared, binds, depth == 1);
            case StatementType::Insert:
            case StatementType::Update:
            case StatementType::Delete:
                return emptyCursor(
                    write(inBlock ? partFor(plan, st) : *plan.prepared, binds, !inBlock));
            case StatementType::Block:
                block(*st.block, plan, binds);
                return emptyCursor();
            case StatementType::Call:
                call(st, plan, binds);
                return emptyCursor();
            default:
                ddl(st);
                return emptyCursor();
        }
    }
};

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
    void start(const Binds& binds) {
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
                readRow(p_->stmt, *columns_, drained_.emplace_back());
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
                readRow(p_->stmt, *columns_, row_);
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
        sqlite3_reset(p_->stmt);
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

std::unique_ptr<Cursor> Session::Impl::streamed(Prepared& p, const Binds& binds) {
    auto cursor = std::make_unique<Stream>(*this, p);
    cursor->start(binds);
    return cursor;
}

void Session::Impl::drainStream() {
    if (stream)
        stream->drain();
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
            if (!s.clientTransaction)
                s.transactionLost = false;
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
        wasOpen = !sqlite3_get_autocommit(s.db);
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
        sqlite3_stmt* explain = nullptr;
        const std::string text = "EXPLAIN QUERY PLAN " + plan.prepared->sql;
        if (sqlite3_prepare_v2(s.db, text.c_str(), -1, &explain, nullptr) != SQLITE_OK)
            throw s.failure(lastFailure(s.db), plan.prepared.get());
        std::vector<std::string> steps;
        while (sqlite3_step(explain) == SQLITE_ROW)
            steps.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(explain, 3)));
        sqlite3_finalize(explain);
        return steps;
    } catch (const std::exception& failure) {
        throw oracleError(failure);
    }
}

void Session::beginTransaction() {
    impl_->requireClientLevel(0);
    impl_->drainStream();
    if (impl_->clientTransaction)
        return;
    if (sqlite3_get_autocommit(impl_->db))
        impl_->beginClientTransaction();
    impl_->clientTransaction = true;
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
    run(impl_->db, "ANALYZE");
}
bool Session::inTransaction() const {
    return impl_->clientTransaction;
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
