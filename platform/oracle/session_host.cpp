// A session as the SQL functions' host (the clock, the user, the national-language settings,
// sequences and server routines) and as the translator's catalogue (tables, schemas, sequences and
// routines), and the storage engine's failures named after the catalogue's constraints.
#include "platform/oracle/calendar.h"
#include "platform/oracle/session_impl.h"

namespace ora {

// ---- FunctionHost

double Session::Impl::now() {
    return localNow() + inst.clockOffset.load();
}

const std::string& Session::Impl::userName() const {
    return user;
}

const NlsSettings& Session::Impl::nls() const {
    return nlsSettings;
}

long long Session::Impl::nextValue(const std::string& sequence) {
    inst.requireWritable();
    sqlite3_busy_timeout(sequences.file.get(), inst.lockTimeoutMilliseconds());
    const SequenceStore::Drawn drawn = sequences.store->next(sequence);
    // A cycling sequence hands its values out again by design: no mark holds it back.
    if (!drawn.cycles)
        inst.marks.handedOut(sequence, drawn.origin, drawn.value, drawn.increment);
    sequences.current[sequence] = drawn.value;
    return drawn.value;
}

long long Session::Impl::currentValue(const std::string& sequence) {
    const auto it = sequences.current.find(sequence);
    if (it == sequences.current.end())
        throw Error(8002, "sequence " + sequence.substr(sequence.find('.') + 1) +
                              ".CURRVAL is not yet defined in this session");
    return it->second;
}

Value Session::Impl::callRoutine(int slot, const std::vector<Value>& arguments) {
    Routine routine = inst.routine(slot);
    return routine(owner, arguments);
}

// ---- Catalog

ColumnList Session::Impl::tableColumns(const std::string& table) {
    const auto it = definitions.tables.find(table);
    if (it != definitions.tables.end())
        return it->second;
    ColumnList columns;
    // The storage engine finds a table by its name in any case, where a quoted name is exact.
    if (!exists(db.get(),
                "SELECT 1 FROM sqlite_schema WHERE name = ?1 UNION ALL SELECT 1 FROM "
                "sqlite_temp_schema WHERE name = ?1",
                table)) {
        definitions.tables[table] = columns;
        return columns;
    }
    SqliteStatement stmt;
    sqlite3_prepare_v2(db.get(), "SELECT name, type FROM pragma_table_info(?1)", -1, stmt.receive(),
                       nullptr);
    sqlite3_bind_text(stmt.get(), 1, table.c_str(), -1, SQLITE_TRANSIENT);
    std::map<std::string, int>& scaleOf = definitions.scales[table];
    while (sqlite3_step(stmt.get()) == SQLITE_ROW) {
        const char* type = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 1));
        const char* name = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
        columns.emplace_back(name, kindOfDeclaredType(type));
        scaleOf[name] = declaredScale(type);
    }
    definitions.tables[table] = columns;
    return columns;
}

int Session::Impl::columnScale(const std::string& table, const std::string& column) {
    tableColumns(table);
    const auto& scaleOf = definitions.scales[table];
    const auto it = scaleOf.find(column);
    return it == scaleOf.end() ? kUnscaled : it->second;
}

int Session::Impl::routineSlot(const std::string& qualifiedName) {
    return inst.functionSlotOf(qualifiedName);
}

bool Session::Impl::sequenceExists(const std::string& name) {
    return sequences.store->exists(name);
}

bool Session::Impl::schemaExists(const std::string& schema) {
    return exists(db.get(), "SELECT 1 FROM \"ZELNA$SCHEMAS\" WHERE NAME = ?1", schema);
}

const std::string& Session::Impl::currentSchema() {
    return user;
}

bool Session::Impl::isView(const std::string& name) {
    const auto known = definitions.views.find(name);
    if (known != definitions.views.end())
        return known->second;
    const bool view =
        exists(db.get(), "SELECT 1 FROM sqlite_master WHERE type = 'view' AND name = ?1", name);
    definitions.views.emplace(name, view);
    return view;
}

bool Session::Impl::indexExists(const std::string& name) {
    return exists(db.get(), "SELECT 1 FROM sqlite_schema WHERE type = 'index' AND name = ?1", name);
}

std::vector<CatalogConstraint> Session::Impl::tableConstraints(const std::string& table) {
    SqliteStatement stmt;
    sqlite3_prepare_v2(db.get(),
                       "SELECT CONSTRAINT_NAME, KIND, COLUMNS FROM \"ZELNA$CONSTRAINTS\" WHERE "
                       "TABLE_NAME = ?1 ORDER BY rowid",
                       -1, stmt.receive(), nullptr);
    sqlite3_bind_text(stmt.get(), 1, table.c_str(), -1, SQLITE_TRANSIENT);
    std::vector<CatalogConstraint> found;
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        CatalogConstraint c{reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0)),
                            reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 1))[0],
                            {}};
        const char* columns = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 2));
        for (std::string_view rest = columns ? columns : ""; !rest.empty();) {
            const std::size_t comma = std::min(rest.find(','), rest.size());
            c.columns.emplace_back(rest.substr(0, comma));
            rest.remove_prefix(std::min(comma + 1, rest.size()));
        }
        found.push_back(std::move(c));
    }
    if (rc != SQLITE_DONE)
        throw failure(lastFailure(db.get()), nullptr);
    return found;
}

// ---- look-ups

bool Session::Impl::exists(sqlite3* connection, const char* sql, const std::string& key) {
    SqliteStatement stmt;
    sqlite3_prepare_v2(connection, sql, -1, stmt.receive(), nullptr);
    sqlite3_bind_text(stmt.get(), 1, key.c_str(), -1, SQLITE_TRANSIENT);
    return sqlite3_step(stmt.get()) == SQLITE_ROW;
}

std::string Session::Impl::lookUp(const char* sql, const std::string& a, const std::string& b) {
    SqliteStatement stmt;
    sqlite3_prepare_v2(db.get(), sql, -1, stmt.receive(), nullptr);
    sqlite3_bind_text(stmt.get(), 1, a.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(stmt.get(), 2, b.c_str(), -1, SQLITE_TRANSIENT);
    std::string found;
    int rows = 0;
    while (sqlite3_step(stmt.get()) == SQLITE_ROW) {
        ++rows;
        found = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
    }
    return rows == 1 ? found : std::string();
}

// ---- errors

Error Session::Impl::failure(EngineFailure engineFailure, const Prepared* p,
                             StatementType statement) {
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
            if (!columns.empty())
                columns += ',';
            columns += part.substr(part.rfind('.') + 1);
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
    context.notNullColumn = [this, &context](const std::string& name) {
        return lookUp(
            "SELECT ifnull(COLUMNS, '') FROM \"ZELNA$CONSTRAINTS\" WHERE TABLE_NAME = ?1 AND "
            "CONSTRAINT_NAME = ?2 AND KIND = 'C'",
            context.table, context.table.substr(0, context.table.find('.')) + "." + name);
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

}  // namespace ora
