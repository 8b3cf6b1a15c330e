// A session's DDL and what it knows of the definitions: a DDL statement commits the work before
// it and changes the definitions in a transaction of its own, with the catalogue of constraints
// and of temporary tables (ALTER TABLE's changes of a table's definition among them); the
// session brings itself up to the definitions that other sessions changed, and gives each
// temporary table its own copy.
#include "platform/base/scope_exit.h"
#include "platform/oracle/foreign_keys.h"
#include "platform/oracle/session_impl.h"
#include "platform/oracle/table_definitions.h"

namespace ora {

namespace {

// The catalogue table of the temporary tables (created with the first one).
const std::string kTemporaryTables = "ZELNA$TEMPORARY_TABLES";

}  // namespace

// Brings the session up to the installation's definitions before the client's statement or
// transaction: what was translated before another session changed them is dropped, and every
// temporary table gets this session's copy.
void Session::Impl::refreshDefinitions() {
    if (definitions.generation != inst.generation.load()) {
        plans.clear();
        definitions.forget();
        definitions.generation = inst.generation.load();
    }
    makeTemporaryCopies();
}

// Gives this session its copy of every temporary table that lacks one. Only outside a
// transaction, so that no rollback can take a copy away again.
void Session::Impl::makeTemporaryCopies() {
    if (!definitions.copiesStale || transactionOpen())
        return;
    if (exists(db.get(), "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1",
               kTemporaryTables)) {
        std::vector<std::string> copies;
        {
            SqliteStatement stmt;
            sqlite3_prepare_v2(db.get(), "SELECT COPY FROM \"ZELNA$TEMPORARY_TABLES\"", -1,
                               stmt.receive(), nullptr);
            while (sqlite3_step(stmt.get()) == SQLITE_ROW)
                copies.emplace_back(
                    reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0)));
        }
        for (const std::string& copy : copies)
            run(db.get(), copy.c_str());
    }
    definitions.copiesStale = false;
}

bool Session::Impl::isTemporary(const std::string& table) {
    return exists(db.get(), "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1",
                  kTemporaryTables) &&
           exists(db.get(), "SELECT 1 FROM \"ZELNA$TEMPORARY_TABLES\" WHERE NAME = ?1", table);
}

// The catalogue of temporary tables: their names and the statement of a session's copy.
void Session::Impl::recordTemporary(const DdlPlan& plan) {
    run(db.get(),
        "CREATE TABLE IF NOT EXISTS \"ZELNA$TEMPORARY_TABLES\" (NAME TEXT PRIMARY KEY, "
        "COPY TEXT NOT NULL)");
    insertTexts("INSERT INTO \"ZELNA$TEMPORARY_TABLES\" VALUES (?1, ?2)",
                {&plan.temporaryTable, &plan.temporaryCopy});
}

// Runs an INSERT of the engine's catalogue with these texts as ?1, ?2 ...
void Session::Impl::insertTexts(const char* sql, std::initializer_list<const std::string*> texts) {
    SqliteStatement stmt;
    sqlite3_prepare_v2(db.get(), sql, -1, stmt.receive(), nullptr);
    int position = 0;
    for (const std::string* text : texts)
        sqlite3_bind_text(stmt.get(), ++position, text->c_str(), -1, SQLITE_TRANSIENT);
    const int rc = sqlite3_step(stmt.get());
    stmt.reset();
    if (rc != SQLITE_DONE)
        throw failure(lastFailure(db.get()), nullptr);
}

// The work before the statement is committed, and the client's transaction goes on after it
// whether it succeeds or fails. When the transaction cannot begin again (another program holds
// the data file past the lock timeout), a failing statement still reports its own failure; the
// unit of work is then lost, and the client rolls it back.
void Session::Impl::ddl(const Statement& st) {
    requireClientLevel(1);
    const DdlPlan plan = translateDdl(st, *this);
    if ((!plan.indexedTable.empty() && isTemporary(plan.indexedTable)) ||
        (plan.alteration && isTemporary(plan.alteration->table)))
        throw Error(14451, "unsupported feature with temporary table");
    if (transactionOpen())
        commitWrite();
    const ScopeExit reopen([&] {
        if (transaction.client)
            beginWrite();
    });
    changeDefinitions(st, plan);
    ++inst.generation;
    definitions.forget();
    makeTemporaryCopies();
}

// The changes of a DDL statement, in a transaction of their own.
void Session::Impl::changeDefinitions(const Statement& st, const DdlPlan& plan) {
    if (!plan.sequence.empty()) {
        sequenceDdl(plan);
        return;
    }
    inst.requireWritable();
    beginWrite();
    const ScopeFailure rollback(
        [&] { sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr); });
    std::vector<ReleasedKey> released;
    if (!plan.droppedTable.empty()) {
        released = releaseReferences(db.get(), plan.droppedTable, plan.cascadeConstraints);
        run(db.get(), ("DROP TABLE IF EXISTS temp." + quoteName(plan.droppedTable)).c_str());
    }
    if (plan.alteration)
        released = alter(*plan.alteration);
    for (const ReleasedKey& key : released)
        lookUp(
            "DELETE FROM \"ZELNA$CONSTRAINTS\" WHERE TABLE_NAME = ?1 AND "
            "CONSTRAINT_NAME = ?2 AND KIND = 'R'",
            key.table, key.table.substr(0, key.table.find('.')) + "." + key.name);
    for (const std::string& sql : plan.sql)
        if (sqlite3_exec(db.get(), sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            throw failure(lastFailure(db.get()), nullptr, st.type);
    if (plan.alteration && !plan.alteration->dropped.empty())
        lookUp("DELETE FROM \"ZELNA$CONSTRAINTS\" WHERE TABLE_NAME = ?1 AND CONSTRAINT_NAME = ?2",
               plan.alteration->table, plan.alteration->dropped);
    for (const DdlPlan::Constraint& c : plan.constraints)
        record(c);
    if (!plan.temporaryCopy.empty())
        recordTemporary(plan);
    if (!plan.droppedTable.empty()) {
        lookUp("DELETE FROM \"ZELNA$CONSTRAINTS\" WHERE TABLE_NAME = ?1", plan.droppedTable);
        if (isTemporary(plan.droppedTable))
            lookUp("DELETE FROM \"ZELNA$TEMPORARY_TABLES\" WHERE NAME = ?1", plan.droppedTable);
    }
    commitWrite();
}

// ALTER TABLE's changes of the table's definition, in the statement's transaction: the added
// columns and their values in the table's rows, the refusals of what a row breaks, the added
// constraints and the dropped one, with the foreign keys a cascading drop takes out.
std::vector<ReleasedKey> Session::Impl::alter(const TableAlteration& a) {
    sqlite3* connection = db.get();
    if (!a.columns.empty())
        redefine(connection, a.table,
                 withColumns(storedDefinition(connection, a.table), a.columns));
    Prepared filling;  // names the table in a failure of a column's value
    filling.targetTable = a.table;
    filling.type = StatementType::Update;
    for (const std::string& fill : a.fills)
        if (sqlite3_exec(connection, fill.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            throw failure(lastFailure(connection), &filling);
    for (const TableAlteration::Refusal& refusal : a.refusals) {
        SqliteStatement stmt;
        if (sqlite3_prepare_v2(connection, refusal.query.c_str(), -1, stmt.receive(), nullptr) !=
            SQLITE_OK)
            throw failure(lastFailure(connection), nullptr);
        const int rc = sqlite3_step(stmt.get());
        if (rc == SQLITE_ROW)
            throw Error(refusal.code, refusal.message);
        if (rc != SQLITE_DONE)
            throw failure(lastFailure(connection), nullptr);
    }
    if (!a.constraints.empty())
        redefine(connection, a.table,
                 withConstraints(storedDefinition(connection, a.table), a.constraints));
    if (a.dropped.empty())
        return {};
    return dropConstraint(connection, a);
}

void Session::Impl::record(const DdlPlan::Constraint& c) {
    insertTexts("INSERT INTO \"ZELNA$CONSTRAINTS\" VALUES (?1, ?2, ?3, ?4)",
                {&c.table, &c.name, &c.kind, &c.columns});
}

void Session::Impl::sequenceDdl(const DdlPlan& plan) {
    inst.requireWritable();
    sqlite3_busy_timeout(sequences.file.get(), inst.lockTimeoutMilliseconds());
    if (plan.dropSequence)
        sequences.store->drop(plan.sequence);
    else
        sequences.store->create(plan);
}

}  // namespace ora
