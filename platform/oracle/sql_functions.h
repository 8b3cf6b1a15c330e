// The engine's SQL functions on a SQLite connection: Oracle's built-in functions and operators
// (ora_arithmetic, ora_concat, ora_to_char, ...) and the bridges to the session (SYSDATE,
// sequences, server routines). A function fails with Oracle's text ("ORA-01476: ...") and with a
// result code that names its Error, which the session's host keeps.
#pragma once

#include <sqlite3.h>

#include <string>
#include <vector>

#include "platform/oracle/formats.h"
#include "platform/oracle/function_failures.h"
#include "platform/oracle/value.h"

namespace ora {

// What the functions need of the session that owns the connection.
class FunctionHost {
  public:
    virtual ~FunctionHost() = default;
    virtual double now() = 0;
    virtual long long nextValue(const std::string& sequence) = 0;
    virtual long long currentValue(const std::string& sequence) = 0;
    virtual const std::string& userName() const = 0;
    virtual Value callRoutine(int slot, const std::vector<Value>& arguments) = 0;
    virtual const NlsSettings& nls() const = 0;

    // The Errors the functions raised, for the failures of the engine's calls that they end.
    FunctionFailures& failures() { return failures_; }

  private:
    FunctionFailures failures_;
};

void registerFunctions(sqlite3* db, FunctionHost* host);

// A value as SQLite holds it, with dates tagged by the engine's functions turned into ora::Date.
Value valueOf(sqlite3_value* value);
bool isDateTagged(sqlite3_value* value);

}  // namespace ora
