// The sequence file's table, the data file's marks of how far each sequence has gone, and the
// check on open that the sequence file is not older than the data.
#include "platform/oracle/sequence_marks.h"

#include "platform/oracle/formats.h"
#include "platform/oracle/installation_impl.h"
#include "platform/oracle/sqlite_errors.h"

namespace ora {

namespace {

bool hasOriginColumn(sqlite3* sequences) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(sequences,
                       "SELECT 1 FROM pragma_table_info('SEQUENCES') WHERE name = 'ORIGIN'", -1,
                       &stmt, nullptr);
    const bool found = sqlite3_step(stmt) == SQLITE_ROW;
    sqlite3_finalize(stmt);
    return found;
}

std::string columnText(sqlite3_stmt* stmt, int column) {
    return reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
}

}  // namespace

void createSequenceTables(sqlite3* main, sqlite3* sequences) {
    run(sequences,
        "CREATE TABLE IF NOT EXISTS SEQUENCES (NAME TEXT PRIMARY KEY, NEXT_VALUE NUMERIC NOT NULL, "
        "INCREMENT NUMERIC NOT NULL, ORIGIN INTEGER NOT NULL DEFAULT 0)");
    if (!hasOriginColumn(sequences)) {
        run(sequences, "BEGIN IMMEDIATE");
        try {
            if (!hasOriginColumn(sequences))
                run(sequences,
                    "ALTER TABLE SEQUENCES ADD COLUMN ORIGIN INTEGER NOT NULL DEFAULT 0");
            run(sequences, "COMMIT");
        } catch (...) {
            sqlite3_exec(sequences, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }
    run(main,
        "CREATE TABLE IF NOT EXISTS \"ZELNA$SEQUENCE_MARKS\" (NAME TEXT NOT NULL, ORIGIN INTEGER "
        "NOT NULL, VALUE NUMERIC NOT NULL, PRIMARY KEY (NAME, ORIGIN))");
}

// The marks are read before the sequences: a value is handed out before its mark commits, so
// the sequences read afterwards are at least as far as any mark read.
void checkSequenceMarks(sqlite3* main, sqlite3* sequences, const std::string& mainPath,
                        const std::string& sequencePath) {
    sqlite3_stmt* marks = nullptr;
    sqlite3_prepare_v2(main, "SELECT NAME, ORIGIN, VALUE FROM \"ZELNA$SEQUENCE_MARKS\"", -1, &marks,
                       nullptr);
    struct Mark {
        std::string name;
        long long origin;
        double value;
    };
    std::vector<Mark> read;
    while (sqlite3_step(marks) == SQLITE_ROW)
        read.push_back({columnText(marks, 0), sqlite3_column_int64(marks, 1),
                        sqlite3_column_double(marks, 2)});
    const int rc = sqlite3_finalize(marks);
    if (rc != SQLITE_OK)
        throw Error(1034, std::string("ORACLE not available: ") + sqlite3_errmsg(main));
    sqlite3_stmt* next = nullptr;
    sqlite3_prepare_v2(
        sequences, "SELECT NEXT_VALUE, INCREMENT FROM SEQUENCES WHERE NAME = ?1 AND ORIGIN = ?2",
        -1, &next, nullptr);
    for (const Mark& mark : read) {
        sqlite3_bind_text(next, 1, mark.name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(next, 2, mark.origin);
        if (sqlite3_step(next) == SQLITE_ROW) {
            const double value = sqlite3_column_double(next, 0);
            const double increment = sqlite3_column_double(next, 1);
            if (increment > 0 ? value <= mark.value : value >= mark.value) {
                sqlite3_finalize(next);
                throw Error(1207, "file " + mainPath + " is more recent than sequence file " +
                                      sequencePath + " - old sequence file: " + mark.name +
                                      " would hand out " + numberToText(value) +
                                      " again, values up to " + numberToText(mark.value) +
                                      " are in use");
            }
        }
        sqlite3_reset(next);
    }
    sqlite3_finalize(next);
}

SequenceMarks::~SequenceMarks() {
    sqlite3_finalize(upsert_);
}

void SequenceMarks::handedOut(const std::string& sequence, long long origin, double value,
                              double increment) {
    const auto [it, added] = pending_.try_emplace({sequence, origin}, Mark{value, increment});
    if (!added && (increment > 0 ? value > it->second.value : value < it->second.value))
        it->second.value = value;
}

void SequenceMarks::record(sqlite3* main) {
    if (pending_.empty())
        return;
    if (!upsert_ &&
        sqlite3_prepare_v2(main,
                           "INSERT INTO \"ZELNA$SEQUENCE_MARKS\" VALUES (?1, ?2, ?3) ON CONFLICT "
                           "(NAME, ORIGIN) DO UPDATE SET VALUE = CASE WHEN ?4 > 0 THEN "
                           "MAX(VALUE, excluded.VALUE) ELSE MIN(VALUE, excluded.VALUE) END",
                           -1, &upsert_, nullptr) != SQLITE_OK)
        throw sqliteError(sqlite3_errmsg(main), ErrorContext{});
    for (const auto& [key, mark] : pending_) {
        sqlite3_bind_text(upsert_, 1, key.first.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(upsert_, 2, key.second);
        sqlite3_bind_double(upsert_, 3, mark.value);
        sqlite3_bind_double(upsert_, 4, mark.increment);
        const int rc = sqlite3_step(upsert_);
        const std::string failure = rc == SQLITE_DONE ? "" : sqlite3_errmsg(main);
        sqlite3_reset(upsert_);
        if (rc != SQLITE_DONE)
            throw sqliteError(failure, ErrorContext{});
    }
}

}  // namespace ora
