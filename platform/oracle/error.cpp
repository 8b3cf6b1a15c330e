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

// A failure the engine has no Oracle error for, its own text as the arguments.
Error internalError(const std::string& arguments) {
    return Error(600, "internal error code, arguments: [" + arguments + "]");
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
    return internalError(failure.what());
}

EngineFailure lastFailure(sqlite3* db) {
    const int code = sqlite3_extended_errcode(db);
    const bool damaged = (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB;
    const char* file = damaged ? sqlite3_db_filename(db, "main") : nullptr;
    return {code, sqlite3_errmsg(db), file ? file : "", std::nullopt};
}

namespace {

// The statement compiler's failures share one result code, SQLITE_ERROR: only their texts tell
// them apart, and so they are read here, in this one place. Each is knowledge that the storage
// engine keeps to itself: the definitions it holds (a view or a foreign key naming a table since
// dropped, a view that reaches itself, a name its file already holds), its resolution of names
// (result aliases in WHERE, ON, GROUP BY and HAVING, rowid aliases, names of any case, the order
// in which it meets them), and its own bounds on how deep a statement nests and on how many tables
// one query joins, which the text the translator writes may reach within the parser's bound. The
// first meaning whose words the text begins with (or, for some, holds) is the failure.
Error compilerError(const std::string& text) {
    static constexpr struct {
        std::string_view words;
        bool anywhere;  // the words may stand anywhere in the text, not only at its start
        int code;
        std::string_view message;  // empty: the name after the text's ": ", an invalid identifier
    } kMeanings[] = {
        {"no such table", false, 942, "table or view does not exist"},
        {"no such view", false, 942, "table or view does not exist"},
        {"no such column: ", false, 904, {}},
        {"no such function: ", false, 904, {}},
        {"ambiguous column name", false, 918, "column ambiguously defined"},
        {"no such index", false, 1418, "specified index does not exist"},
        {"already exists", true, 955, "name is already used by an existing object"},
        {"do not have the same number of result columns", true, 1789,
         "query block has incorrect number of result columns"},
        {"misuse of aggregate", false, 934, "group function is not allowed here"},
        {"misuse of window", false, 30483, "window  functions are not allowed here"},
        {" is circularly defined", true, 1731, "circular view definition encountered"},
        {"parser stack overflow", true, 3095, "expression level is too deep"},
        {"Expression tree is too large", false, 3095, "expression level is too deep"},
        {"too many terms in compound SELECT", false, 3095, "expression level is too deep"},
        {"integer overflow", true, 1426, "numeric overflow"},
        {"tables in a join", true, 3001, "unimplemented feature: a join of more than 64 tables"},
    };
    for (const auto& meaning : kMeanings) {
        const std::size_t at = text.find(meaning.words);
        if (at == std::string::npos || (at != 0 && !meaning.anywhere))
            continue;
        if (meaning.message.empty())
            return Error(meaning.code, quotedPath(after(text, ": ")) + ": invalid identifier");
        return Error(meaning.code, std::string(meaning.message));
    }
    return internalError(text);
}

// A check that the data file keeps as triggers fails with the Oracle error that its trigger
// raises, stored with the trigger (ddl.cpp): a trigger hands back no more than that text.
Error checkTriggerError(const std::string& text) {
    if (text.rfind("ORA-", 0) != 0 || text.size() <= 11)
        return internalError(text);
    return Error(leadingNumber(text.substr(4)), text.substr(11));
}

// ORA-01400 or ORA-01407 for a null stored into a column that a NOT NULL constraint keeps.
Error nullInto(const ErrorContext& context, const std::string& column) {
    const std::string path = quotedPath(context.table + "." + column);
    if (context.statement == StatementType::Update)
        return Error(1407, "cannot update (" + path + ") to NULL");
    return Error(1400, "cannot insert NULL into (" + path + ")");
}

// A constraint the statement broke; the engine names it after the colon of its text.
Error constraintError(const EngineFailure& failure, const ErrorContext& context) {
    const std::string detail = after(failure.text, ": ");
    switch (failure.code) {
        case SQLITE_CONSTRAINT_UNIQUE:
        case SQLITE_CONSTRAINT_PRIMARYKEY: {
            // A key with nullable columns is kept by an index named after its constraint too.
            const std::string index = after(detail, "index 'ZELNA$UNIQUE$");
            const std::string name = index.empty() ? context.uniqueConstraintName(detail)
                                                   : index.substr(0, index.find('\''));
            return Error(1, "unique constraint (" + name + ") violated");
        }
        case SQLITE_CONSTRAINT_NOTNULL:
            if (context.statement == StatementType::Update)
                return Error(1407, "cannot update (" + quotedPath(detail) + ") to NULL");
            return Error(1400, "cannot insert NULL into (" + quotedPath(detail) + ")");
        case SQLITE_CONSTRAINT_CHECK:
            if (detail.rfind("ZELNA$NUMBER$", 0) == 0)
                return Error(1722, "invalid number");
            if (detail.rfind("ZELNA$FINITE$", 0) == 0)
                return Error(1426, "numeric overflow");
            if (detail.rfind("ZELNA$DATE$", 0) == 0)
                return Error(1861, "literal does not match format string");
            if (detail.rfind("ZELNA$PRECISION$", 0) == 0)
                return Error(1438, "value larger than specified precision allowed for this column");
            if (detail.rfind("ZELNA$NOTNULL$", 0) == 0)
                return nullInto(context, detail.substr(14));
            if (detail.rfind("ZELNA$LENGTH$", 0) == 0)
                return Error(12899, "value too large for column " +
                                        quotedPath(context.table + "." + detail.substr(13)));
            if (const std::string column =
                    context.notNullColumn ? context.notNullColumn(detail) : std::string();
                !column.empty())
                return nullInto(context, column);
            return Error(2290,
                         "check constraint (" + context.qualifiedConstraint(detail) + ") violated");
        case SQLITE_CONSTRAINT_TRIGGER:
            return checkTriggerError(failure.text);
        case SQLITE_CONSTRAINT_FOREIGNKEY:
            if (context.statement == StatementType::Drop)
                return Error(2449, "unique/primary keys in table referenced by foreign keys");
            if (context.statement == StatementType::Delete)
                return Error(2292, "integrity constraint (" + context.table +
                                       ") violated - child record found");
            return Error(2291, "integrity constraint (" + context.foreignKeyName() +
                                   ") violated - parent key not found");
        default:
            return internalError(failure.text);
    }
}

}  // namespace

Error sqliteError(const EngineFailure& failure, const ErrorContext& context) {
    // One of the engine's own functions failed the call, with the Error it raised.
    if (failure.raised)
        return *failure.raised;
    const std::string& text = failure.text;
    switch (failure.code & 0xff) {
        case SQLITE_ERROR:
            return compilerError(text);
        case SQLITE_CONSTRAINT:
            return constraintError(failure, context);
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Error(54, "resource busy and acquire with NOWAIT specified or timeout expired");
        case SQLITE_FULL:
            return Error(1653, context.table.empty()
                                   ? "unable to extend the installation's files: disk full"
                                   : "unable to extend table " + context.table + ": disk full");
        case SQLITE_READONLY:
            return Error(16000, "database or pluggable database open for read-only access");
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return Error(1578, "ORACLE data block corrupted (file " + failure.file + ")");
        case SQLITE_IOERR:
            // Even a reader needs the index of the write-ahead log, in a file beside the data.
            if (failure.code == SQLITE_IOERR_SHMSIZE)
                return Error(27125,
                             "unable to create shared memory segment: no space left for the "
                             "installation's shared-memory file");
            return internalError(text);
        case SQLITE_NOMEM:
            return Error(4030, "out of process memory");
        case SQLITE_MISMATCH:
            return Error(932, "inconsistent datatypes");
        default:
            return internalError(text);
    }
}

}  // namespace ora
