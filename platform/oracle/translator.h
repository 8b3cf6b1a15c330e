// Turns a parsed Oracle statement into SQLite text: schema-qualified names become the tables of
// the one database file ("ZELNA_PEC.BOLETIM_ABATE"), Oracle functions and operators become the
// engine's SQL functions, binds become numbered parameters, and the kinds of result columns are
// worked out from the schema.
#pragma once

#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/oracle/ast.h"
#include "platform/oracle/value.h"

namespace ora {

// The scale of a column that rounds nothing (scales below zero round to tens, hundreds ...).
inline constexpr int kUnscaled = std::numeric_limits<int>::min();

// A constraint of a table as the installation's catalogue keeps it.
struct CatalogConstraint {
    std::string name;  // qualified by the table's owner: "ZELNA_PEC.PK_BOLETIM_ABATE"
    char kind;         // 'P' primary key, 'U' unique key, 'R' foreign key, 'C' check or NOT NULL
    std::vector<std::string> columns;
};

// What translation needs to know of the installation.
class Catalog {
  public:
    virtual ~Catalog() = default;
    // The columns of a table or view ("ZELNA_PEC.BOLETIM_ABATE") with their kinds; empty if none.
    virtual std::vector<std::pair<std::string, Kind>> tableColumns(const std::string& table) = 0;
    // The scale a NUMBER(p,s) column rounds its values to; kUnscaled for other columns.
    virtual int columnScale(const std::string& table, const std::string& column) = 0;
    // The slot of a server function that SQL may call; -1 for a procedure or an unknown name.
    virtual int routineSlot(const std::string& qualifiedName) = 0;
    virtual bool sequenceExists(const std::string& qualifiedName) = 0;
    virtual bool schemaExists(const std::string& schema) = 0;
    virtual const std::string& currentSchema() = 0;
    virtual bool isView(const std::string& name) = 0;
    // Whether an index of this name (as it is: "ZELNA_PEC.IX_BOLETIM_ABATE_DATA") exists.
    virtual bool indexExists(const std::string& name) = 0;
    // Whether the table is a temporary table, whose rows each session keeps to itself.
    virtual bool isTemporary(const std::string& table) = 0;
    // The constraints of a table, in the order they were made.
    virtual std::vector<CatalogConstraint> tableConstraints(const std::string& table) = 0;
};

// A kind as a bit of a set of kinds.
inline unsigned char kindBit(Kind kind) {
    return static_cast<unsigned char>(1U << static_cast<unsigned>(kind));
}

// A parameter named with this prefix and a bind's name carries that bind's kind ("D" for a date).
inline constexpr const char* kBindKindPrefix = "\x01";

struct Translation {
    std::string sql;
    std::vector<std::string> binds;  // parameter ?1, ?2 ... by name
    std::vector<Kind> kinds;         // result kinds worked out (Kind::Null where unknown)
    std::string targetTable;         // DML: the table written
    // INSERT ... VALUES with values that are a bind of their own stored into NUMBER(p,s) columns:
    // the statement that stores those binds as they are bound, and for each parameter the scale
    // its number is rounded to before binding (kUnscaled: bound as it is). Empty when there are
    // none.
    std::string boundRoundingSql;
    std::vector<int> boundScales;
    // For each parameter, whether it is a bind of its own stored into a text column: a number it
    // holds is bound as the text TO_CHAR writes. Empty when there are none.
    std::vector<bool> boundAsText;
    // For each parameter (fewer where the last ones refuse nothing), the kinds of value it refuses
    // as it is bound, as bits of kindBit: a bind stored whole into a NUMBER column refuses a date,
    // into a DATE column a number (ORA-00932). Empty when there are none.
    std::vector<unsigned char> refusedKinds;
    // UPDATE: the rows it changes as a query of their rowid and the values it stores into the
    // columns it sets (updatedColumns), on the statement's parameters.
    std::string updatedRowsSql;
    std::vector<std::string> updatedColumns;
    // UPDATE: whether a subquery of it reads the table it writes, which must see the rows as the
    // statement found them.
    bool readsTarget = false;
};

// Queries and DML.
Translation translateDml(const Statement& statement, Catalog& catalog);
// An expression list as one "SELECT e1, e2" (the arguments of a procedure call in a block).
Translation translateExpressions(const std::vector<const Expr*>& expressions, Catalog& catalog);

// The most arguments a call of a server routine takes: the storage engine's bound on a call's
// arguments, less the routine's slot.
inline constexpr std::size_t kMostRoutineArguments = 126;

// The largest value a sequence gives, the largest whole number of 64 bits; the smallest is its
// negative.
inline constexpr long long kMaximumSequenceValue = 9223372036854775807;

// ALTER TABLE: what changes in the table's definition as the data file keeps it, in this
// order: columns put after its last, the statements that give its rows their values, the
// queries whose first row refuses the change with their error, constraints put at its end,
// and one taken out, with the foreign keys that reference it where it is a key and the drop
// cascades. The statements of `sql` run after.
struct TableAlteration {
    std::string table;
    std::vector<std::string> columns, fills;
    struct Refusal {
        std::string query;
        int code;
        std::string message;
    };
    std::vector<Refusal> refusals;
    std::vector<std::string> constraints;
    std::string dropped;                  // qualified: "ZELNA_PEC.FK_BOLETIM_GRUPO"
    std::vector<std::string> droppedKey;  // a dropped primary or unique key's columns
    bool droppedPrimary = false;
    bool cascade = false;
};

// Whether `constraint` of a table's definition is one of the checks that keep the columns of its
// primary key `key` not null, which go with the key.
bool keepsKeyNotNull(const std::string& constraint, const std::vector<std::string>& key);

// What a DDL statement does: SQLite statements, then catalogue changes the engine keeps itself.
struct DdlPlan {
    std::vector<std::string> sql;
    std::string sequence;  // CREATE SEQUENCE / DROP SEQUENCE: its qualified name
    // CREATE SEQUENCE: its first value, step and bounds (within the largest value a sequence
    // gives), and whether it starts again past its bound
    long long start = 1, increment = 1;
    long long minimum = -kMaximumSequenceValue, maximum = kMaximumSequenceValue;
    bool cycle = false;
    bool dropSequence = false;
    // CREATE TABLE: the constraints by name, kind (P, U, R, C) and columns, for error texts
    struct Constraint {
        std::string table, name, kind, columns;
    };
    std::vector<Constraint> constraints;
    std::string droppedTable;
    // DROP TABLE ... CASCADE CONSTRAINTS: the foreign keys that reference the table go with it
    bool cascadeConstraints = false;
    std::string indexedTable;  // CREATE INDEX: the table
    // CREATE GLOBAL TEMPORARY TABLE: the statement that gives a session its own copy. The shared
    // table holds the definition only; each session's copy, of the same name, hides it.
    std::string temporaryTable, temporaryCopy;
    std::optional<TableAlteration> alteration;  // ALTER TABLE
};
DdlPlan translateDdl(const Statement& statement, Catalog& catalog);

// ORA-01792 for more columns than Oracle's bound on a query's, a table's or a view's.
void checkColumnCount(std::size_t columns);
// The qualified name a table or sequence reference means for the current schema.
std::string qualify(const std::vector<std::string>& name, Catalog& catalog);
// DUAL, read by every session and written by none.
inline const std::string kDual = "DUAL";
// A table or view that a statement makes or changes (DML, DDL): DUAL is refused with ORA-01031.
const std::string& writable(const std::string& qualified);
std::string quoteName(const std::string& name);
Kind kindOfDeclaredType(const char* declaredType);
// "NUMBER(10,2)" gives 2, "NUMBER(4)" 0, "NUMBER(5,-2)" -2, others kUnscaled
int declaredScale(const char* declaredType);

}  // namespace ora
