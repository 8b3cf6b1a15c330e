// Stale planner statistics found by counting each table's rows, and gathered again table by
// table.
#include "platform/oracle/statistics.h"

#include <algorithm>

#include "platform/base/scope_exit.h"
#include "platform/oracle/sqlite_handles.h"
#include "platform/oracle/translator.h"
#include "platform/oracle/writer_queue.h"

namespace ora {

namespace {

// Fewer rows than this either way change no plan worth the gathering.
constexpr sqlite3_int64 kFewestRowsChanged = 64;

// Each table of the data file with the rows its statistics count (0 where none are kept) and
// whether one of its indexes has none.
constexpr const char* kGathered = R"sql(SELECT T.name,
       IFNULL((SELECT MAX(CAST(S.stat AS INTEGER)) FROM sqlite_stat1 S WHERE S.tbl = T.name), 0),
       EXISTS (SELECT 1 FROM sqlite_schema I
                WHERE I.type = 'index' AND I.tbl_name = T.name
                  AND NOT EXISTS (SELECT 1 FROM sqlite_stat1 S WHERE S.idx = I.name))
  FROM sqlite_schema T
 WHERE T.type = 'table' AND T.name NOT LIKE 'sqlite\_%' ESCAPE '\')sql";

constexpr const char* kAnyGathered =
    "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'sqlite_stat1'";

// The first column of a query's first row as a whole number; -1 when the query fails.
sqlite3_int64 firstNumber(sqlite3* db, const std::string& sql) {
    SqliteStatement stmt;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, stmt.receive(), nullptr) != SQLITE_OK)
        return -1;
    return sqlite3_step(stmt.get()) == SQLITE_ROW ? sqlite3_column_int64(stmt.get(), 0) : -1;
}

bool stale(sqlite3_int64 rows, sqlite3_int64 gathered, bool indexWithout) {
    if (indexWithout || gathered == 0)
        return rows >= kFewestRowsChanged;
    const sqlite3_int64 fewer = std::min(rows, gathered), more = std::max(rows, gathered);
    return more - fewer >= kFewestRowsChanged && more >= 2 * fewer;
}

}  // namespace

std::vector<std::string> staleStatisticsTables(sqlite3* db) {
    std::vector<std::string> tables;
    if (firstNumber(db, kAnyGathered) != 1) {
        // Never gathered: the planner's own estimates hold for every table alike.
        return tables;
    }
    SqliteStatement stmt;
    if (sqlite3_prepare_v2(db, kGathered, -1, stmt.receive(), nullptr) != SQLITE_OK)
        return tables;
    while (sqlite3_step(stmt.get()) == SQLITE_ROW) {
        const std::string table = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
        const sqlite3_int64 rows = firstNumber(db, "SELECT COUNT(*) FROM " + quoteName(table));
        if (rows >= 0 && stale(rows, sqlite3_column_int64(stmt.get(), 1),
                               sqlite3_column_int(stmt.get(), 2) != 0))
            tables.push_back(table);
    }
    return tables;
}

void refreshStaleStatistics(sqlite3* db, WriterQueue& writers) noexcept {
    try {
        const std::vector<std::string> tables = staleStatisticsTables(db);
        if (tables.empty() || !writers.tryAcquire())
            return;
        const ScopeExit leaveQueue([&] { writers.release(); });
        sqlite3_busy_timeout(db, 0);
        if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
            return;
        for (const std::string& table : tables)
            if (sqlite3_exec(db, ("ANALYZE main." + quoteName(table)).c_str(), nullptr, nullptr,
                             nullptr) != SQLITE_OK) {
                sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
                return;
            }
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    } catch (...) {
        // Left for the next opening or closing.
    }
}

}  // namespace ora
