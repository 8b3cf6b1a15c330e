// The sequence file's table, the data file's marks of how far each sequence has gone, and the
// check on open that the sequence file is not older than the data.
#include "platform/oracle/sequence_marks.h"

#include "platform/base/scope_exit.h"
#include "platform/oracle/installation_files.h"
#include "platform/oracle/installation_impl.h"
#include "platform/oracle/sqlite_errors.h"
#include "platform/oracle/sqlite_handles.h"

namespace ora {

namespace {

// The columns of the sequences' table past its first three, as an older file may lack them: the
// bounds of a sequence made before them are those of every sequence.
const struct {
    const char* name;
    const char* definition;
} kLaterSequenceColumns[] = {
    {"ORIGIN", "ORIGIN INTEGER NOT NULL DEFAULT 0"},
    {"MINIMUM", "MINIMUM NUMERIC NOT NULL DEFAULT -9007199254740991"},
    {"MAXIMUM", "MAXIMUM NUMERIC NOT NULL DEFAULT 9007199254740991"},
    {"CYCLE", "CYCLE INTEGER NOT NULL DEFAULT 0"},
};

bool hasColumn(sqlite3* sequences, const char* column) {
    SqliteStatement stmt;
    sqlite3_prepare_v2(sequences, "SELECT 1 FROM pragma_table_info('SEQUENCES') WHERE name = ?1",
                       -1, stmt.receive(), nullptr);
    sqlite3_bind_text(stmt.get(), 1, column, -1, SQLITE_STATIC);
    return sqlite3_step(stmt.get()) == SQLITE_ROW;
}

bool lacksColumns(sqlite3* sequences) {
    for (const auto& column : kLaterSequenceColumns)
        if (!hasColumn(sequences, column.name))
            return true;
    return false;
}

std::string columnText(sqlite3_stmt* stmt, int column) {
    return reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
}

}  // namespace

void createSequenceTables(sqlite3* main, sqlite3* sequences) {
    std::string columns;
    for (const auto& column : kLaterSequenceColumns)
        columns += std::string(", ") + column.definition;
    run(sequences, ("CREATE TABLE IF NOT EXISTS SEQUENCES (NAME TEXT PRIMARY KEY, NEXT_VALUE "
                    "NUMERIC NOT NULL, INCREMENT NUMERIC NOT NULL" +
                    columns + ")")
                       .c_str());
    if (lacksColumns(sequences)) {
        run(sequences, "BEGIN IMMEDIATE");
        const ScopeFailure rollback(
            [&] { sqlite3_exec(sequences, "ROLLBACK", nullptr, nullptr, nullptr); });
        for (const auto& column : kLaterSequenceColumns)
            if (!hasColumn(sequences, column.name))
                run(sequences,
                    (std::string("ALTER TABLE SEQUENCES ADD COLUMN ") + column.definition).c_str());
        run(sequences, "COMMIT");
    }
    run(main,
        "CREATE TABLE IF NOT EXISTS \"ZELNA$SEQUENCE_MARKS\" (NAME TEXT NOT NULL, ORIGIN INTEGER "
        "NOT NULL, VALUE NUMERIC NOT NULL, PRIMARY KEY (NAME, ORIGIN))");
}

// The marks are read before the sequences: a value is handed out before its mark commits, so
// the sequences read afterwards are at least as far as any mark read. A sequence file numbered as
// the data file is the installation's own, and each sequence is held to the marks of its origin;
// otherwise one of the files may be another installation's: each is held to the marks of its
// name.
void checkSequenceMarks(sqlite3* main, sqlite3* sequences, const std::string& mainPath,
                        const std::string& sequencePath, bool numbered) {
    struct Mark {
        std::string name;
        long long origin;
        long long value;
    };
    std::vector<Mark> read;
    {
        SqliteStatement marks;
        sqlite3_prepare_v2(main, "SELECT NAME, ORIGIN, VALUE FROM \"ZELNA$SEQUENCE_MARKS\"", -1,
                           marks.receive(), nullptr);
        while (sqlite3_step(marks.get()) == SQLITE_ROW)
            read.push_back({columnText(marks.get(), 0), sqlite3_column_int64(marks.get(), 1),
                            sqlite3_column_int64(marks.get(), 2)});
        if (sqlite3_reset(marks.get()) != SQLITE_OK)
            throw sqliteError(lastFailure(main), ErrorContext{});
    }
    SqliteStatement next;
    sqlite3_prepare_v2(sequences,
                       "SELECT NEXT_VALUE, INCREMENT, ORIGIN FROM SEQUENCES WHERE NAME = ?1 AND "
                       "(ORIGIN = ?2 OR ?3)",
                       -1, next.receive(), nullptr);
    for (const Mark& mark : read) {
        sqlite3_bind_text(next.get(), 1, mark.name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(next.get(), 2, mark.origin);
        sqlite3_bind_int(next.get(), 3, numbered ? 0 : 1);
        if (sqlite3_step(next.get()) == SQLITE_ROW) {
            const long long value = sqlite3_column_int64(next.get(), 0);
            const long long increment = sqlite3_column_int64(next.get(), 1);
            // A next value beyond 64 bits, kept as a double, hands nothing out again.
            const bool beyond = sqlite3_column_type(next.get(), 0) == SQLITE_FLOAT;
            if (!beyond && (increment > 0 ? value <= mark.value : value >= mark.value)) {
                const std::string handedOut = mark.name + " would hand out " +
                                              std::to_string(value) + " again, values up to " +
                                              std::to_string(mark.value) + " were handed out";
                if (sqlite3_column_int64(next.get(), 2) == mark.origin)
                    throw Error(1207, "file " + mainPath + " is more recent than sequence file " +
                                          sequencePath + " - old sequence file: " + handedOut);
                if (installationNumber(sequences) != 0)
                    refuseInstallationFile(mainPath,
                                           "a data file without the installation's number that "
                                           "does not fit the sequence file " +
                                               sequencePath + ": " + handedOut);
                refuseInstallationFile(sequencePath,
                                       "a sequence file without the installation's number that "
                                       "does not fit the data of " +
                                           mainPath + ": " + handedOut);
            }
        }
        sqlite3_reset(next.get());
    }
}

void SequenceMarks::handedOut(const std::string& sequence, long long origin, long long value,
                              long long increment) {
    const std::lock_guard lock(mutex_);
    const auto [it, added] =
        pending_.try_emplace({sequence, origin}, Mark{sequence, origin, value, increment});
    if (!added && (increment > 0 ? value > it->second.value : value < it->second.value))
        it->second.value = value;
}

std::vector<SequenceMarks::Mark> SequenceMarks::pending() const {
    const std::lock_guard lock(mutex_);
    std::vector<Mark> marks;
    for (const auto& [key, mark] : pending_)
        marks.push_back(mark);
    return marks;
}

bool SequenceMarks::empty() const {
    const std::lock_guard lock(mutex_);
    return pending_.empty();
}

void SequenceMarks::record(sqlite3* main, const std::vector<Mark>& marks) {
    if (marks.empty())
        return;
    SqliteStatement upsert;
    if (sqlite3_prepare_v2(main,
                           "INSERT INTO \"ZELNA$SEQUENCE_MARKS\" VALUES (?1, ?2, ?3) ON CONFLICT "
                           "(NAME, ORIGIN) DO UPDATE SET VALUE = CASE WHEN ?4 > 0 THEN "
                           "MAX(VALUE, excluded.VALUE) ELSE MIN(VALUE, excluded.VALUE) END",
                           -1, upsert.receive(), nullptr) != SQLITE_OK)
        throw sqliteError(lastFailure(main), ErrorContext{});
    for (const Mark& mark : marks) {
        sqlite3_bind_text(upsert.get(), 1, mark.sequence.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(upsert.get(), 2, mark.origin);
        sqlite3_bind_int64(upsert.get(), 3, mark.value);
        sqlite3_bind_int64(upsert.get(), 4, mark.increment);
        const int rc = sqlite3_step(upsert.get());
        const EngineFailure failure = lastFailure(main);
        sqlite3_reset(upsert.get());
        if (rc != SQLITE_DONE)
            throw sqliteError(failure, ErrorContext{});
    }
}

void SequenceMarks::recorded(const std::vector<Mark>& marks) {
    const std::lock_guard lock(mutex_);
    for (const Mark& mark : marks) {
        const auto it = pending_.find({mark.sequence, mark.origin});
        if (it != pending_.end() && it->second.value == mark.value)
            pending_.erase(it);
    }
}

}  // namespace ora
