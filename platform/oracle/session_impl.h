// The inside of a session, shared by the files that make it up: its connections, the plans of the
// statements it translated, the state of its transaction and what it knows of the definitions,
// each group of state in a struct of its own, and its operations, each group defined in the file
// named above it.
#pragma once

#include <sqlite3.h>

#include <functional>
#include <istream>
#include <map>
#include <memory>
#include <optional>
#include <streambuf>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/oracle/ast.h"
#include "platform/oracle/binds_view.h"
#include "platform/oracle/foreign_keys.h"
#include "platform/oracle/installation_impl.h"
#include "platform/oracle/parameters.h"
#include "platform/oracle/script_reader.h"
#include "platform/oracle/sequence_store.h"
#include "platform/oracle/server.h"
#include "platform/oracle/sql_functions.h"
#include "platform/oracle/sql_writer.h"
#include "platform/oracle/sqlite_errors.h"
#include "platform/oracle/sqlite_handles.h"
#include "platform/oracle/translator.h"
#include "platform/oracle/unit_spool.h"
#include "platform/oracle/writer_queue.h"

namespace ora {

using Columns = std::shared_ptr<const std::vector<Column>>;
using Row = std::vector<Value>;

// A translated statement prepared on the session's connection.
struct Prepared {
    SqliteStatement stmt;
    SqliteStatement boundRounding;  // Translation::boundRoundingSql, where there is one
    std::string sql;
    Parameters parameters;
    std::vector<Kind> staticKinds;
    std::string targetTable;
    std::string updatedRowsSql;  // Translation::updatedRowsSql, updatedColumns and readsTarget
    std::vector<std::string> updatedColumns;
    bool readsTarget = false;
    StatementType type = StatementType::Empty;
    bool busy = false;
    sqlite3_int64 bytes = 0;  // the storage engine's memory for the prepared statements
    Columns columns;          // described at the first run
    bool resolved = false;    // every column's kind known without the rows
};

// A statement text as parsed once: its prepared form, and those of the statements inside a block
// by where each starts in the block's text. A block's text is not parsed whole: its statements
// are parsed one by one as the block compiles, and again as they run.
struct Plan {
    std::string sql;
    Statement statement;
    std::unique_ptr<Prepared> prepared;
    std::map<std::size_t, std::unique_ptr<Prepared>> parts;
    bool cached = true;  // run again: its parts are kept while the cache has room
};

// Hashes a text and a view of one alike: the plan cache is searched without copying the text.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>{}(text);
    }
};

// The plans of the statement texts the session ran.
struct PlanCache {
    std::unordered_map<std::string, std::unique_ptr<Plan>, TextHash, std::equal_to<>> byText;
    Plan* last = nullptr;     // the plan planFor gave last: a statement run again skips the hash
    sqlite3_int64 bytes = 0;  // Prepared::bytes of the statements the cache holds

    void clear() {
        byText.clear();
        last = nullptr;
        bytes = 0;
    }
};

// What the session knows of the installation's definitions, as of a generation of them.
struct Definitions {
    long generation = -1;
    std::map<std::string, ColumnList> tables;
    std::map<std::string, std::map<std::string, int>> scales;
    std::map<std::string, bool> views;  // whether a name is a view's, as it was asked
    bool copiesStale = true;            // temporary tables may lack their copy in this session

    void forget() {
        tables.clear();
        scales.clear();
        views.clear();
        copiesStale = true;
    }
};

// The session's connection to the sequence file, and the values it drew.
struct Sequences {
    SqliteConnection file;
    std::unique_ptr<SequenceStore> store;
    std::map<std::string, long long> current;  // CURRVAL, by sequence
};

// The client's transaction and the session's place in the installation's queue of writers.
struct TransactionState {
    std::optional<WriterQueue> writers;  // none on a read-only installation
    bool client = false;                 // the client began a transaction
    // The storage engine ended by itself (a full disk) the transaction of a unit of work that goes
    // on, the client's or the statement's a server routine runs in: nothing more runs in the unit
    // until the client rolls back, rather than have its later statements commit one by one.
    bool lost = false;
};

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

// Marks a prepared statement busy while one of its statements runs, and resets that one after.
class ResetOnExit {
  public:
    explicit ResetOnExit(Prepared& p) : ResetOnExit(p, p.stmt.get()) {}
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

// The result of a statement without rows: how many rows it changed.
std::unique_ptr<Cursor> emptyCursor(long long affected = 0);

// The text is an anonymous block's: BEGIN or DECLARE first.
bool opensBlock(std::string_view sql);

struct Session::Impl : FunctionHost, Catalog {
    class Stream;

    Impl(std::shared_ptr<Installation> installation, Installation::Impl& impl, Session& session,
         std::string userName);
    ~Impl() override;
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // A transaction of the storage engine is open on the data file's connection.
    bool transactionOpen() const { return sqlite3_get_autocommit(db.get()) == 0; }

    // Runs work(wasOpen) as a statement of the client's (session.cpp); the work tells in
    // `wasOpen` whether a transaction was open before it began to run.
    template <typename Work>
    std::unique_ptr<Cursor> clientStatement(Work&& work);
    // Session::execute.
    std::unique_ptr<Cursor> execute(std::string_view sql, const BindsView& binds);
    // Runs a block whose text is read once, telling in `wasOpen` whether a transaction was open;
    // the text begins at `firstLine` and `firstColumn` of the script it comes from.
    std::unique_ptr<Cursor> runBlockOnce(std::streambuf& text, int firstLine, int firstColumn,
                                         const BindsView& binds, bool& wasOpen);

    // ---- FunctionHost and Catalog (session_host.cpp)

    double now() override;
    const std::string& userName() const override;
    const NlsSettings& nls() const override;
    long long nextValue(const std::string& sequence) override;
    long long currentValue(const std::string& sequence) override;
    Value callRoutine(int slot, const std::vector<Value>& arguments) override;
    ColumnList tableColumns(const std::string& table) override;
    int columnScale(const std::string& table, const std::string& column) override;
    int routineSlot(const std::string& qualifiedName) override;
    bool sequenceExists(const std::string& name) override;
    bool schemaExists(const std::string& schema) override;
    const std::string& currentSchema() override;
    bool isView(const std::string& name) override;
    bool indexExists(const std::string& name) override;
    std::vector<CatalogConstraint> tableConstraints(const std::string& table) override;

    // Whether the query with `key` as ?1 has a row.
    static bool exists(sqlite3* connection, const char* sql, const std::string& key);
    // Runs a statement of the data file with `a` and `b` as ?1 and ?2: the first column of its one
    // row, empty unless it gives exactly one.
    std::string lookUp(const char* sql, const std::string& a, const std::string& b = {});
    // A failure of the storage engine, the statement's constraints named as the catalogue names
    // them.
    Error failure(EngineFailure engineFailure, const Prepared* p,
                  StatementType statement = StatementType::Empty);

    // ---- plans (session_plans.cpp)

    std::unique_ptr<Prepared> prepare(const Translation& t, StatementType type);
    std::unique_ptr<Prepared> cached(std::unique_ptr<Prepared> p);
    void letGoPastCacheSize(Plan& plan, std::size_t part);
    // The statement to run `shared`'s text on: `shared`, or while it is busy one of its own, which
    // `copy` keeps.
    Prepared& idle(Prepared& shared, std::unique_ptr<Prepared>& copy);
    Plan& planFor(std::string_view sql);
    Prepared& partFor(Plan& plan, const Statement& st, std::size_t part);

    // ---- statements (session_statements.cpp)

    // A statement of the client's, or with `part` one of a block's (where it starts in the
    // block's text).
    std::unique_ptr<Cursor> runStatement(const Statement& st, Plan& plan, const BindsView& binds,
                                         std::optional<std::size_t> part = std::nullopt);
    long long write(Prepared& shared, const BindsView& binds, bool mayCommit);
    Error foreignKeyFailure(Prepared& p, const BindsView& binds);
    // The foreign key that the rows break first, named as the catalogue names it.
    Error brokenForeignKey(const Prepared& p);

    // ---- keys checked at the statement's end (session_key_moves.cpp)

    // The rows of an UPDATE take their new values, read first from the rows as the statement
    // found them, their unique keys checked once all have moved; `keyFailure` is the key SQLite
    // refused when the statement ran as it stands (none where it did not run).
    long long moveKeys(Prepared& p, const BindsView& binds,
                       const std::optional<EngineFailure>& keyFailure);

    // ---- queries and cursors (session_cursors.cpp)

    static void bindAll(Prepared& p, const BindsView& binds);
    bool step(Prepared& p);
    std::unique_ptr<Cursor> query(Prepared& shared, const BindsView& binds, bool client = false);
    std::unique_ptr<Cursor> streamed(Prepared& p, const BindsView& binds);
    void drainStream();

    // ---- transactions and the writers' turn (session_transactions.cpp)

    void requireClientLevel(int level) const;
    void beginWrite();
    void releaseIfIdle() noexcept;
    void commitWrite();
    void recordPendingMarks() noexcept;
    Error failureOfStatement(const Error& failure, bool wasOpen);
    void requireLiveTransaction() const;
    void commitWork();
    void rollbackWork();
    void beginClientTransaction();

    // ---- definitions and temporary tables (session_ddl.cpp)

    void refreshDefinitions();
    void makeTemporaryCopies();
    bool isTemporary(const std::string& table) override;
    void recordTemporary(const DdlPlan& plan);
    void insertTexts(const char* sql, std::initializer_list<const std::string*> texts);
    void ddl(const Statement& st);
    void changeDefinitions(const Statement& st, const DdlPlan& plan);
    std::vector<ReleasedKey> alter(const TableAlteration& alteration);
    void record(const DdlPlan::Constraint& c);
    void sequenceDdl(const DdlPlan& plan);

    // ---- blocks and routine calls (session_blocks.cpp)

    // Runs the block whose text `text` reads, compiled whole first; its lines and columns count
    // from `firstLine` and `firstColumn`.
    void runBlock(std::istream& text, int firstLine, int firstColumn, Plan& plan,
                  const BindsView& binds);
    // Reads the whole block, each statement parsed and resolved as it is read, its units kept in
    // `units` in their order; ORA-06550 and the like, with nothing of it run, when it does not
    // compile.
    void compileBlock(std::istream& text, int firstLine, int firstColumn, Plan& plan,
                      const BindsView& binds, UnitSpool& units);
    // What a statement of a block names: the tables, columns and sequences of its DML and of a
    // call's arguments, prepared and let go unless the plan keeps them; a call's routine; binds.
    void resolve(const Statement& st, const ScriptUnit& unit, Plan& plan, const BindsView& binds);
    void beginBlock();
    // The block whose BEGIN was read from `units`, the outermost or one inside another.
    void block(UnitSpool& units, Plan& plan, const BindsView& binds, bool outermost);
    // Runs one statement of a block: a COMMIT or ROLLBACK of the client's, a call, DML or NULL.
    void blockStatement(const ScriptUnit& unit, Plan& plan, const BindsView& binds);
    // The registry's slot of the routine a call names, itself or in the session's schema.
    int calledSlot(const Expr& call, const ScriptUnit& unit);
    // The query of a call's arguments other than binds, prepared once for the plan's `part`; none
    // when every argument is a bind.
    Prepared* argumentsQuery(const Expr& call, Plan& plan, std::size_t part);
    void call(const Statement& st, const ScriptUnit& unit, Plan& plan, const BindsView& binds);

    // ---- state

    std::shared_ptr<Installation> installationRef;
    Installation::Impl& inst;
    Session& owner;
    std::string user;
    TransactionState transaction;
    Sequences sequences;
    SqliteConnection db;  // the data file
    PlanCache plans;      // statements prepared on db: they go before it
    Definitions definitions;
    int depth = 0;             // how deep the statement running now nests; 0 between statements
    Stream* stream = nullptr;  // the client's query whose statement is still open, if any
    // State that server routines keep per session, and the session's national-language settings.
    std::map<std::string, Value> state;
    NlsSettings nlsSettings;
};

}  // namespace ora
