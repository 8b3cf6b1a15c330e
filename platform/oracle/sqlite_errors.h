// The storage engine's failures turned into Oracle's errors: told apart by the engine's extended
// result codes, with the names of the statement's constraints looked up in the engine's
// catalogue; only the statement compiler's failures, which share one code, are told apart by
// their texts (error.cpp says why).
#pragma once

#include <sqlite3.h>

#include <functional>
#include <optional>
#include <string>

#include "platform/oracle/ast.h"
#include "platform/oracle/server.h"

namespace ora {

// A failure of the storage engine: its extended result code and its text, for damaged pages the
// connection's database file, and for a failure of one of the engine's functions the Error the
// function raised (taken back from the session's FunctionFailures by the code).
struct EngineFailure {
    int code;
    std::string text;
    std::string file;
    std::optional<Error> raised;
};

// The last failure of a connection.
EngineFailure lastFailure(sqlite3* db);

struct ErrorContext {
    std::string table;  // the table the statement writes, if any ("ZELNA_PEC.T")
    StatementType statement = StatementType::Empty;  // the statement that failed, if known
    std::function<std::string(const std::string&)> uniqueConstraintName;  // from "T.C, T.D"
    std::function<std::string(const std::string&)> qualifiedConstraint;   // "CK_X" to "ZELNA.CK_X"
    std::function<std::string()> foreignKeyName;
    // "NN_X" to the column of the table that the NOT NULL constraint of that name keeps; empty
    // for another constraint.
    std::function<std::string(const std::string&)> notNullColumn;
};

Error sqliteError(const EngineFailure& failure, const ErrorContext& context);

}  // namespace ora
