// An UPDATE whose new keys pass one another (ORDEM = ORDEM + 1, a reversal): SQLite checks each
// row's unique keys as it changes the row, Oracle when the statement ends. When SQLite refuses a
// key, the statement runs again row by row inside a savepoint: the rows' new values are read as
// the statement computes them from the rows as they stand; each row then takes its own, every
// check and key in force, in the rows' order and then in the reverse order for those a key
// refused, so that a shift goes through; rows still refused (keys in a cycle) first give their
// key columns a stand-in that no row holds. The foreign keys, deferred meanwhile, are checked
// once the rows are all in place. No row is deleted, so no child goes with its parent. An UPDATE
// whose subquery reads its own table runs so from the first, as its rows' new values are to be
// read from the rows as the statement found them.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/scope_exit.h"
#include "platform/oracle/session_impl.h"

namespace ora {

namespace {

using SqliteValue = std::unique_ptr<sqlite3_value, decltype(&sqlite3_value_free)>;

struct UpdatedRow {
    sqlite3_int64 rowid;
    std::vector<SqliteValue> values;
};

// The columns of the table that a unique key holds, of those the statement sets: all of them
// where a key is an expression.
std::vector<std::string> keyColumns(sqlite3* db, const std::string& table,
                                    const std::vector<std::string>& updated) {
    SqliteStatement keys;
    sqlite3_prepare_v2(db,
                       "SELECT x.cid, x.name FROM pragma_index_list(?1) AS l, "
                       "pragma_index_xinfo(l.name) AS x WHERE l.\"unique\" AND x.key",
                       -1, keys.receive(), nullptr);
    sqlite3_bind_text(keys.get(), 1, table.c_str(), -1, SQLITE_TRANSIENT);
    std::vector<std::string> held;
    while (sqlite3_step(keys.get()) == SQLITE_ROW) {
        if (sqlite3_column_int(keys.get(), 0) < 0)
            return updated;
        const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(keys.get(), 1));
        for (const std::string& column : updated)
            if (column == name && std::find(held.begin(), held.end(), name) == held.end())
                held.push_back(name);
    }
    return held;
}

// "UPDATE table SET a = ?1, b = ?2 WHERE rowid = ?3"; `same`: every column set to ?1.
std::string rowUpdate(const std::string& table, const std::vector<std::string>& columns,
                      bool same) {
    std::string sql = "UPDATE " + quoteName(table) + " SET ";
    for (std::size_t i = 0; i < columns.size(); ++i)
        sql += (i ? ", " : "") + quoteName(columns[i]) + " = ?" + std::to_string(same ? 1 : i + 1);
    return sql + " WHERE rowid = ?" + std::to_string(same ? 2 : columns.size() + 1);
}

// Gives the key columns of the rows a stand-in that no row holds: a text of the row's rowid, in
// capitals, the columns' checks left aside while the statement is compiled. False when one is
// refused (a check that the data file keeps as a trigger).
bool standIn(sqlite3* db, const std::string& table, const std::vector<std::string>& updated,
             const std::vector<const UpdatedRow*>& rows) {
    const std::vector<std::string> keys = keyColumns(db, table, updated);
    if (keys.empty() || sqlite3_exec(db, "PRAGMA ignore_check_constraints=ON", nullptr, nullptr,
                                     nullptr) != SQLITE_OK)
        return false;
    const ScopeExit checksOn([db] {
        sqlite3_exec(db, "PRAGMA ignore_check_constraints=OFF", nullptr, nullptr, nullptr);
    });
    SqliteStatement update;
    if (sqlite3_prepare_v2(db, rowUpdate(table, keys, true).c_str(), -1, update.receive(),
                           nullptr) != SQLITE_OK)
        return false;
    for (const UpdatedRow* row : rows) {
        const std::string held = "ZELNA$KEY$" + std::to_string(row->rowid);
        sqlite3_bind_text(update.get(), 1, held.data(), static_cast<int>(held.size()),
                          SQLITE_TRANSIENT);
        sqlite3_bind_int64(update.get(), 2, row->rowid);
        const int rc = sqlite3_step(update.get());
        sqlite3_reset(update.get());
        if (rc != SQLITE_DONE)
            return false;
    }
    return true;
}

}  // namespace

long long Session::Impl::moveKeys(Prepared& p, const BindsView& binds,
                                  const std::optional<EngineFailure>& keyFailure) {
    sqlite3* connection = db.get();
    const auto prepared = [&](const std::string& sql) {
        SqliteStatement stmt;
        if (sqlite3_prepare_v2(connection, sql.c_str(), -1, stmt.receive(), nullptr) != SQLITE_OK)
            throw failure(lastFailure(connection), &p);
        return stmt;
    };

    std::vector<UpdatedRow> rows;
    {
        SqliteStatement query = prepared(p.updatedRowsSql);
        p.parameters.bind(query.get(), binds, Parameters::Texts::Borrowed);
        int rc;
        while ((rc = sqlite3_step(query.get())) == SQLITE_ROW) {
            UpdatedRow& row = rows.emplace_back();
            row.rowid = sqlite3_column_int64(query.get(), 0);
            for (int i = 1; i < sqlite3_column_count(query.get()); ++i)
                row.values.emplace_back(sqlite3_value_dup(sqlite3_column_value(query.get(), i)),
                                        &sqlite3_value_free);
        }
        if (rc != SQLITE_DONE)
            throw failure(lastFailure(connection), &p);
    }

    run(connection, "SAVEPOINT ZELNA_KEY_MOVE");
    run(connection, "PRAGMA defer_foreign_keys=ON");
    const ScopeExit deferOff([&] {
        sqlite3_exec(connection, "PRAGMA defer_foreign_keys=OFF", nullptr, nullptr, nullptr);
    });
    const ScopeFailure undo([&] {
        sqlite3_exec(connection, "ROLLBACK TO ZELNA_KEY_MOVE", nullptr, nullptr, nullptr);
        sqlite3_exec(connection, "RELEASE ZELNA_KEY_MOVE", nullptr, nullptr, nullptr);
    });

    // Each row that a key lets take its new values takes them; the others are handed back, with
    // the key's failure. Any other failure is the statement's.
    SqliteStatement update = prepared(rowUpdate(p.targetTable, p.updatedColumns, false));
    EngineFailure refused =
        keyFailure.value_or(EngineFailure{SQLITE_CONSTRAINT_UNIQUE, {}, {}, std::nullopt});
    const auto takeNewValues = [&](const std::vector<const UpdatedRow*>& pending) {
        std::vector<const UpdatedRow*> left;
        for (const UpdatedRow* row : pending) {
            for (std::size_t i = 0; i < row->values.size(); ++i)
                sqlite3_bind_value(update.get(), static_cast<int>(i + 1), row->values[i].get());
            sqlite3_bind_int64(update.get(), static_cast<int>(row->values.size() + 1), row->rowid);
            const int rc = sqlite3_step(update.get());
            if (rc != SQLITE_DONE) {
                EngineFailure rowFailure = lastFailure(connection);
                sqlite3_reset(update.get());
                if (rowFailure.code != SQLITE_CONSTRAINT_UNIQUE &&
                    rowFailure.code != SQLITE_CONSTRAINT_PRIMARYKEY)
                    throw failure(rowFailure, &p);
                refused = std::move(rowFailure);
                left.push_back(row);
            }
            sqlite3_reset(update.get());
        }
        return left;
    };
    // A shift (ORDEM + 1, ORDEM - 1) goes through in one direction or the other; what is left
    // holds keys in a cycle, or a key that the statement's end holds twice.
    std::vector<const UpdatedRow*> pending;
    pending.reserve(rows.size());
    for (const UpdatedRow& row : rows)
        pending.push_back(&row);
    pending = takeNewValues(pending);
    pending = takeNewValues(std::vector<const UpdatedRow*>(pending.rbegin(), pending.rend()));
    if (!pending.empty()) {
        if (!standIn(connection, p.targetTable, p.updatedColumns, pending))
            throw failure(keyFailure.value_or(refused), &p);
        // Compiled again, every check in force.
        update = prepared(rowUpdate(p.targetTable, p.updatedColumns, false));
        if (!takeNewValues(pending).empty())
            throw failure(refused, &p);
    }
    int broken = 0, most = 0;
    sqlite3_db_status(connection, SQLITE_DBSTATUS_DEFERRED_FKS, &broken, &most, 0);
    if (broken)
        throw brokenForeignKey(p);
    run(connection, "RELEASE ZELNA_KEY_MOVE");
    return static_cast<long long>(rows.size());
}

}  // namespace ora
