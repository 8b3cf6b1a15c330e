// Oracle's error form, and the translation of SQLite's failures into it.
#include "platform/oracle/sqlite_errors.h"

#include <charconv>
#include <cstdio>
#include <new>
#include <string_view>

#include "platform/oracle/server.h"

namespace ora {

namespace {

std::string oracleText(int code, const std::string& message) {
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "ORA-%05d: ", code);
    return prefix + message;
}

std::string after(const std::string& text, const std::string& marker) {
    const std::size_t at = text.find(marker);
    return at == std::string::npos ? std::string() : text.substr(at + marker.size());
}

// "ZELNA_PEC.T.C" as "ZELNA_PEC"."T"."C"
std::string quotedPath(const std::string& path) {
    std::string out = "\"";
    for (char c : path)
        out += c == '.' ? std::string("\".\"") : std::string(1, c);
    return out + "\"";
}

// The decimal digits at the start of a text ("01476: ..." gives 1476).
int leadingNumber(std::string_view text) {
    int number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

}  // namespace

Error::Error(int code, const std::string& message)
    : std::runtime_error(oracleText(code, message)), code_(code), message_(message) {}

Error oracleError(const std::exception& failure) {
    if (const auto* error = dynamic_cast<const Error*>(&failure))
        return *error;
    if (dynamic_cast<const std::bad_alloc*>(&failure))
        return Error(4030, "out of process memory");
    return Error(600, std::string("internal error code, arguments: [") + failure.what() + "]");
}

Error sqliteError(const std::string& text, const ErrorContext& context) {
    if (text.rfind("ORA-", 0) == 0 && text.size() > 11)
        return Error(leadingNumber(text.substr(4)), text.substr(11));
    if (text.rfind("no such table", 0) == 0 || text.rfind("no such view", 0) == 0)
        return Error(942, "table or view does not exist");
    if (text.rfind("no such column: ", 0) == 0)
        return Error(904, quotedPath(after(text, ": ")) + ": invalid identifier");
    if (text.rfind("no such function: ", 0) == 0)
        return Error(904, quotedPath(after(text, ": ")) + ": invalid identifier");
    if (text.rfind("ambiguous column name", 0) == 0)
        return Error(918, "column ambiguously defined");
    if (text.rfind("no such index", 0) == 0)
        return Error(1418, "specified index does not exist");
    if (text.find("already exists") != std::string::npos)
        return Error(955, "name is already used by an existing object");
    if (text.rfind("UNIQUE constraint failed: ", 0) == 0) {
        const std::string detail = after(text, ": ");
        return Error(1,
                     "unique constraint (" + context.uniqueConstraintName(detail) + ") violated");
    }
    if (text.rfind("NOT NULL constraint failed: ", 0) == 0)
        return Error(1400, "cannot insert NULL into (" + quotedPath(after(text, ": ")) + ")");
    if (text.rfind("CHECK constraint failed: ", 0) == 0) {
        const std::string name = after(text, ": ");
        if (name.rfind("ZELNA$NUMBER$", 0) == 0)
            return Error(1722, "invalid number");
        if (name.rfind("ZELNA$DATE$", 0) == 0)
            return Error(1861, "literal does not match format string");
        if (name.rfind("ZELNA$PRECISION$", 0) == 0)
            return Error(1438, "value larger than specified precision allowed for this column");
        if (name.rfind("ZELNA$LENGTH$", 0) == 0)
            return Error(12899, "value too large for column " +
                                    quotedPath(context.table + "." + name.substr(13)));
        return Error(2290, "check constraint (" + context.qualifiedConstraint(name) + ") violated");
    }
    if (text.rfind("FOREIGN KEY constraint failed", 0) == 0) {
        if (context.deleting)
            return Error(
                2292, "integrity constraint (" + context.table + ") violated - child record found");
        return Error(2291, "integrity constraint (" + context.foreignKeyName() +
                               ") violated - parent key not found");
    }
    if (text.find("database is locked") != std::string::npos ||
        text.find("database table is locked") != std::string::npos)
        return Error(54, "resource busy and acquire with NOWAIT specified or timeout expired");
    if (text.find("SQL statements in progress") != std::string::npos)
        return Error(14552, "cannot perform a DDL, commit or rollback inside a query or DML");
    if (text.find("do not have the same number of result columns") != std::string::npos)
        return Error(1789, "query block has incorrect number of result columns");
    if (text.rfind("misuse of aggregate", 0) == 0 || text.rfind("misuse of window", 0) == 0)
        return Error(934, "group function is not allowed here");
    // SQLite's own bounds on how deep a statement nests.
    if (text.find("parser stack overflow") != std::string::npos ||
        text.rfind("Expression tree is too large", 0) == 0 ||
        text.rfind("too many terms in compound SELECT", 0) == 0)
        return Error(3095, "expression level is too deep");
    if (text.find("integer overflow") != std::string::npos)
        return Error(1426, "numeric overflow");
    if (text.find("datatype mismatch") != std::string::npos)
        return Error(932, "inconsistent datatypes");
    return Error(600, "internal error code, arguments: [" + text + "]");
}

}  // namespace ora
