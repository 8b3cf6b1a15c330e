// The sequences' table of the sequence file: drawing a value, creating and dropping sequences.
#include "platform/oracle/sequence_store.h"

#include <cmath>

#include "platform/base/scope_exit.h"
#include "platform/oracle/installation_impl.h"
#include "platform/oracle/sqlite_errors.h"

namespace ora {

namespace {

// 2^63: past every whole number of 64 bits.
constexpr double kBeyond = 9223372036854775808.0;

// The statement's text names the sequence without its schema ("SQ_BOLETIM_ABATE").
std::string shortName(const std::string& sequence) {
    return sequence.substr(sequence.find('.') + 1);
}

}  // namespace

void SequenceStore::prepare(SqliteStatement& stmt, const char* sql) {
    if (!stmt && sqlite3_prepare_v2(db_, sql, -1, stmt.receive(), nullptr) != SQLITE_OK)
        throw sqliteError(lastFailure(db_), ErrorContext{});
}

SequenceStore::Drawn SequenceStore::next(const std::string& sequence) {
    prepare(read_,
            "SELECT NEXT_VALUE, INCREMENT, ORIGIN, MINIMUM, MAXIMUM, CYCLE FROM SEQUENCES WHERE "
            "NAME = ?1");
    prepare(advance_, "UPDATE SEQUENCES SET NEXT_VALUE = ?2 WHERE NAME = ?1");
    run(db_, "BEGIN IMMEDIATE");
    const ScopeFailure rollback([&] { sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr); });
    sqlite3_bind_text(read_.get(), 1, sequence.c_str(), -1, SQLITE_TRANSIENT);
    const int rc = sqlite3_step(read_.get());
    if (rc != SQLITE_ROW) {
        const EngineFailure failure = lastFailure(db_);
        sqlite3_reset(read_.get());
        if (rc == SQLITE_DONE)
            throw Error(2289, "sequence does not exist");
        throw sqliteError(failure, ErrorContext{});
    }
    Drawn drawn{sqlite3_column_int64(read_.get(), 0), sqlite3_column_int64(read_.get(), 1),
                sqlite3_column_int64(read_.get(), 2), sqlite3_column_int(read_.get(), 5) != 0};
    // A next value beyond 64 bits is kept as a double past every bound.
    const bool beyond = sqlite3_column_type(read_.get(), 0) == SQLITE_FLOAT &&
                        std::fabs(sqlite3_column_double(read_.get(), 0)) >= kBeyond;
    const long long minimum = sqlite3_column_int64(read_.get(), 3);
    const long long maximum = sqlite3_column_int64(read_.get(), 4);
    sqlite3_reset(read_.get());
    if (beyond || drawn.value > maximum || drawn.value < minimum) {
        const bool ascending = drawn.increment > 0;
        if (!drawn.cycles)
            throw Error(8004, "sequence " + shortName(sequence) + ".NEXTVAL " +
                                  (ascending ? "exceeds MAXVALUE" : "goes below MINVALUE") +
                                  " and cannot be instantiated");
        drawn.value = ascending ? minimum : maximum;
    }
    sqlite3_bind_text(advance_.get(), 1, sequence.c_str(), -1, SQLITE_TRANSIENT);
    long long following = 0;
    if (__builtin_add_overflow(drawn.value, drawn.increment, &following))
        sqlite3_bind_double(advance_.get(), 2, drawn.increment > 0 ? kBeyond : -kBeyond);
    else
        sqlite3_bind_int64(advance_.get(), 2, following);
    step(advance_.get());
    run(db_, "COMMIT");
    return drawn;
}

void SequenceStore::step(sqlite3_stmt* stmt) {
    const int rc = sqlite3_step(stmt);
    const EngineFailure failure = lastFailure(db_);
    sqlite3_reset(stmt);
    if (rc == SQLITE_DONE)
        return;
    if (failure.code == SQLITE_CONSTRAINT_PRIMARYKEY)
        throw Error(955, "name is already used by an existing object");
    throw sqliteError(failure, ErrorContext{});
}

void SequenceStore::change(const char* sql, const std::function<void(sqlite3_stmt*)>& bind) {
    SqliteStatement stmt;
    prepare(stmt, sql);
    bind(stmt.get());
    step(stmt.get());
}

void SequenceStore::create(const DdlPlan& plan) {
    change(
        "INSERT INTO SEQUENCES (NAME, NEXT_VALUE, INCREMENT, ORIGIN, MINIMUM, MAXIMUM, CYCLE) "
        "VALUES (?1, ?2, ?3, random(), ?4, ?5, ?6)",
        [&plan](sqlite3_stmt* stmt) {
            sqlite3_bind_text(stmt, 1, plan.sequence.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(stmt, 2, plan.start);
            sqlite3_bind_int64(stmt, 3, plan.increment);
            sqlite3_bind_int64(stmt, 4, plan.minimum);
            sqlite3_bind_int64(stmt, 5, plan.maximum);
            sqlite3_bind_int(stmt, 6, plan.cycle ? 1 : 0);
        });
}

void SequenceStore::drop(const std::string& sequence) {
    change("DELETE FROM SEQUENCES WHERE NAME = ?1", [&sequence](sqlite3_stmt* stmt) {
        sqlite3_bind_text(stmt, 1, sequence.c_str(), -1, SQLITE_TRANSIENT);
    });
    if (sqlite3_changes(db_) == 0)
        throw Error(2289, "sequence does not exist");
}

bool SequenceStore::exists(const std::string& sequence) {
    SqliteStatement stmt;
    sqlite3_prepare_v2(db_, "SELECT 1 FROM SEQUENCES WHERE NAME = ?1", -1, stmt.receive(), nullptr);
    sqlite3_bind_text(stmt.get(), 1, sequence.c_str(), -1, SQLITE_TRANSIENT);
    return sqlite3_step(stmt.get()) == SQLITE_ROW;
}

}  // namespace ora
