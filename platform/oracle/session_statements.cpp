// One statement of a session run: each kind of statement to what runs it, and the writes of DML,
// which commit by themselves unless a transaction is open, with the key a foreign-key failure
// broke named as the catalogue names it.
#include <algorithm>

#include "platform/base/scope_exit.h"
#include "platform/oracle/nls_parameters.h"
#include "platform/oracle/session_impl.h"
#include "platform/oracle/text.h"

namespace ora {

std::unique_ptr<Cursor> Session::Impl::runStatement(const Statement& st, Plan& plan,
                                                    const BindsView& binds,
                                                    std::optional<std::size_t> part) {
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
                nlsSettings.dateLanguage = sessionDateLanguage(st.settingValue);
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
            if (part)
                return query(partFor(plan, st, *part), binds);
            return query(*plan.prepared, binds, depth == 1);
        case StatementType::Insert:
        case StatementType::Update:
        case StatementType::Delete:
            return emptyCursor(
                write(part ? partFor(plan, st, *part) : *plan.prepared, binds, !part));
        default:
            ddl(st);
            return emptyCursor();
    }
}

long long Session::Impl::write(Prepared& shared, const BindsView& binds, bool mayCommit) {
    std::unique_ptr<Prepared> copy;
    Prepared& p = idle(shared, copy);
    const bool own = mayCommit && depth == 1 && !transactionOpen();
    if (own)
        beginWrite();
    const ScopeFailure rollback([&] {
        if (own && transactionOpen())
            sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    });
    // The statement runs to its end here, while the caller's binds live.
    constexpr Parameters::Texts texts = Parameters::Texts::Borrowed;
    sqlite3_stmt* stmt = p.boundRounding.get();
    if (!stmt || !p.parameters.bindRounding(stmt, binds, texts)) {
        stmt = p.stmt.get();
        p.parameters.bind(stmt, binds, texts);
    }
    ResetOnExit reset(p, stmt);
    long long changed = 0;
    // SQLite computes an UPDATE's values row by row, from the rows it changed already: one that
    // reads its own table has its rows' new values read first, as keys that move have.
    if (p.readsTarget) {
        changed = moveKeys(p, binds, std::nullopt);
    } else {
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        }
        if (rc == SQLITE_DONE) {
            changed = sqlite3_changes64(db.get());
        } else {
            const EngineFailure engineFailure = lastFailure(db.get());
            sqlite3_reset(stmt);
            if (engineFailure.code == SQLITE_CONSTRAINT_FOREIGNKEY)
                throw foreignKeyFailure(p, binds);
            // SQLite checks keys row by row, Oracle when the statement ends.
            const bool key = engineFailure.code == SQLITE_CONSTRAINT_UNIQUE ||
                             engineFailure.code == SQLITE_CONSTRAINT_PRIMARYKEY;
            if (!key || p.updatedColumns.empty())
                throw failure(engineFailure, &p);
            changed = moveKeys(p, binds, engineFailure);
        }
    }
    if (own)
        commitWrite();
    return changed;
}

// SQLite does not name the key that failed: the statement runs again with deferred checks
// inside a savepoint that is rolled back, and the check names the child table and its key.
Error Session::Impl::foreignKeyFailure(Prepared& p, const BindsView& binds) {
    sqlite3_reset(p.stmt.get());
    run(db.get(), "SAVEPOINT ZELNA_KEY_PROBE");
    run(db.get(), "PRAGMA defer_foreign_keys=ON");
    bindAll(p, binds);
    while (sqlite3_step(p.stmt.get()) == SQLITE_ROW) {
    }
    sqlite3_reset(p.stmt.get());
    Error broken = brokenForeignKey(p);
    sqlite3_exec(db.get(), "ROLLBACK TO ZELNA_KEY_PROBE", nullptr, nullptr, nullptr);
    sqlite3_exec(db.get(), "RELEASE ZELNA_KEY_PROBE", nullptr, nullptr, nullptr);
    sqlite3_exec(db.get(), "PRAGMA defer_foreign_keys=OFF", nullptr, nullptr, nullptr);
    return broken;
}

Error Session::Impl::brokenForeignKey(const Prepared& p) {
    std::string table, columns;
    std::vector<std::string> from, to;  // the key's columns, and the parent's it references
    SqliteStatement check;
    sqlite3_prepare_v2(db.get(), "SELECT \"table\", fkid FROM pragma_foreign_key_check() LIMIT 1",
                       -1, check.receive(), nullptr);
    if (sqlite3_step(check.get()) == SQLITE_ROW) {
        table = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        const int key = sqlite3_column_int(check.get(), 1);
        sqlite3_prepare_v2(
            db.get(),
            "SELECT \"from\", \"to\" FROM pragma_foreign_key_list(?1) WHERE id = ?2 ORDER BY seq",
            -1, check.receive(), nullptr);
        sqlite3_bind_text(check.get(), 1, table.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(check.get(), 2, key);
        while (sqlite3_step(check.get()) == SQLITE_ROW) {
            const auto text = [&](int column) {
                const unsigned char* t = sqlite3_column_text(check.get(), column);
                return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
            };
            from.push_back(text(0));
            to.push_back(text(1));
            columns += (columns.empty() ? "" : ",") + from.back();
        }
    }
    check.reset();
    std::string name = lookUp(
        "SELECT CONSTRAINT_NAME FROM \"ZELNA$CONSTRAINTS\" WHERE TABLE_NAME = ?1 AND COLUMNS = "
        "?2 AND KIND = 'R'",
        table, columns);
    if (name.empty())
        name = table.empty() ? p.targetTable : table;
    // Rows that lost their parent: a delete, or a parent key changed, of another table's rows or
    // of the table's own, where the statement set none of the key's columns.
    const auto sets = [&](const std::vector<std::string>& key) {
        return std::any_of(key.begin(), key.end(), [&](const std::string& column) {
            return std::find(p.updatedColumns.begin(), p.updatedColumns.end(), column) !=
                   p.updatedColumns.end();
        });
    };
    const bool parentKeyChanged =
        !table.empty() && (table != p.targetTable || (sets(to) && !sets(from)));
    if (p.type == StatementType::Delete || parentKeyChanged)
        return Error(2292, "integrity constraint (" + name + ") violated - child record found");
    return Error(2291, "integrity constraint (" + name + ") violated - parent key not found");
}

}  // namespace ora
