// The parsed form of an Oracle statement or anonymous block, as the translator reads it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ora {

struct Select;
struct Expr;
struct ColumnDef;
using ExprPtr = std::unique_ptr<Expr>;

enum class ExprType {
    Number,  // text: the literal as written
    String,  // text: the contents (never empty: the empty literal is Null)
    Null,
    Bind,      // text: the bind's upper-case name
    Name,      // name: a column, pseudo column, sequence value or routine without arguments
    Star,      // name: the qualifier of "T.*", empty for "*"
    Unary,     // text: "-", "+" or "NOT"; args[0]
    Binary,    // text: the comparison ("=", "<>", "<", ...); args[0], args[1]
    Chain,     // args: the operands of one precedence level, however many; operators
    Call,      // name: the function; args; distinct; star for COUNT(*); over; castType for CAST
    Case,      // args: [operand or null], when, then, ..., [else or null] in pairs after the first
    Subquery,  // query
    Exists,    // query
    In,        // args[0] in args[1..] or in query; negated
    Between,   // args[0] between args[1] and args[2]; negated
    Like,      // args[0] like args[1] [escape args[2]]; negated
    IsNull,    // args[0] is [not] null; negated
};

struct OrderItem {
    ExprPtr expr;
    bool descending = false;
    int nulls = 0;  // 0 as the direction implies, 1 first, 2 last
};

// One end of a window frame: UNBOUNDED PRECEDING, offset PRECEDING, CURRENT ROW, offset FOLLOWING
// or UNBOUNDED FOLLOWING.
struct FrameBound {
    enum Kind {
        UnboundedPreceding,
        Preceding,
        CurrentRow,
        Following,
        UnboundedFollowing
    } kind = CurrentRow;
    ExprPtr offset;  // Preceding and Following only
};

// ROWS or RANGE, from `start` to `end` (CURRENT ROW when the frame gives only its start).
struct WindowFrame {
    std::string unit;
    FrameBound start, end;
};

struct WindowSpec {
    std::vector<ExprPtr> partition;
    std::vector<OrderItem> order;
    std::unique_ptr<WindowFrame> frame;  // null without one
};

struct Expr {
    ExprType type;
    std::string text;
    std::vector<std::string> name;
    std::vector<ExprPtr> args;
    // Chain: the operator before each operand after the first ("OR"; "AND"; "+", "-", "||"; "*",
    // "/"). A chain is long, not deep: one node holds all its operands side by side.
    std::vector<std::string> operators;
    std::unique_ptr<Select> query;
    std::unique_ptr<WindowSpec> over;
    std::unique_ptr<ColumnDef> castType;  // CAST(value AS type): the type, its name and sizes
    bool negated = false;
    bool distinct = false;
    bool star = false;
    std::size_t offset = 0;
};

struct SelectItem {
    ExprPtr expr;
    std::string alias;    // empty without one
    std::string heading;  // the column name Oracle gives: alias, column or the expression's text
};

struct FromItem {
    std::vector<std::string> table;  // schema-qualified or plain name; empty for a subquery
    std::unique_ptr<Select> query;
    std::string alias;
    std::string join;  // empty after a comma or first; "JOIN", "LEFT JOIN", ... otherwise
    ExprPtr on;
};

struct Select {
    bool distinct = false;
    std::vector<SelectItem> items;
    std::vector<FromItem> from;
    ExprPtr where;
    std::vector<ExprPtr> groupBy;
    ExprPtr having;
    std::vector<std::pair<std::string, std::unique_ptr<Select>>> compound;  // "UNION ALL", ...
    std::vector<OrderItem> orderBy;
};

struct Insert {
    std::vector<std::string> table;
    std::vector<std::string> columns;
    std::vector<ExprPtr> values;
    std::unique_ptr<Select> query;
};

struct Update {
    std::vector<std::string> table;
    std::string alias;
    std::vector<std::pair<std::string, ExprPtr>> set;
    ExprPtr where;
};

struct Delete {
    std::vector<std::string> table;
    std::string alias;
    ExprPtr where;
};

struct ColumnDef {
    std::string name;
    std::string type;            // NUMBER, VARCHAR2, CHAR, DATE, BLOB, CLOB, ...
    int length = 0;              // text length, or the number's precision
    bool lengthInBytes = false;  // VARCHAR2(n BYTE): the length counts bytes, not characters
    std::optional<int> scale;    // the number's scale, when given
    ExprPtr defaultValue;
    bool notNull = false;
};

struct TableConstraint {
    // NotNull: a column's NOT NULL that has a name (its column in `columns`); Nullable: a
    // column's NULL, which keeps nothing.
    enum Kind { PrimaryKey, Unique, ForeignKey, Check, NotNull, Nullable } kind;
    std::string name;
    std::vector<std::string> columns;
    std::vector<std::string> refTable;
    std::vector<std::string> refColumns;
    ExprPtr check;
    std::string ofColumn;  // a check written with a column's definition: that column
    std::string onDelete;  // "CASCADE", "SET NULL" or empty
};

struct CreateTable {
    std::vector<std::string> table;
    bool temporary =
        false;  // GLOBAL TEMPORARY ... ON COMMIT PRESERVE ROWS: rows private to a session
    std::vector<ColumnDef> columns;
    std::vector<TableConstraint> constraints;
};

struct CreateIndex {
    std::vector<std::string> index;
    std::vector<std::string> table;
    std::vector<OrderItem> columns;
    bool unique = false;
};

// A number of a sequence's definition as written: a whole number of 64 bits, exactly; one beyond
// them as the bound it passes; or a fraction.
struct SequenceNumber {
    long long whole = 0;
    bool beyond = false;
    bool fraction = false;
};

struct CreateSequence {
    std::vector<std::string> sequence;
    std::optional<SequenceNumber> start;  // absent: the first value, its MINVALUE or MAXVALUE
    SequenceNumber increment{1};
    std::optional<SequenceNumber> minimum, maximum;  // absent: Oracle's defaults for the direction
    bool cycle = false;
    double cache = 20;  // the values kept ahead, 0 for NOCACHE
};

struct CreateView {
    std::vector<std::string> view;
    std::unique_ptr<Select> query;
    bool orReplace = false;
};

// ALTER TABLE: columns and constraints added, or a constraint dropped.
struct AlterTable {
    std::vector<std::string> table;
    enum Action { Add, DropConstraint, DropPrimaryKey, DropUnique } action = Add;
    CreateTable added;                // Add: the columns and constraints, as CREATE TABLE has them
    std::string constraint;           // DropConstraint: the constraint's name
    std::vector<std::string> unique;  // DropUnique: the key's columns
    bool cascade = false;             // the foreign keys that reference a dropped key go with it
};

struct Drop {
    std::string objectKind;  // TABLE, INDEX, SEQUENCE, VIEW
    std::vector<std::string> name;
    bool cascadeConstraints = false;  // DROP TABLE ... CASCADE CONSTRAINTS
};

enum class StatementType {
    Empty,
    Select,
    Insert,
    Update,
    Delete,
    CreateTable,
    CreateIndex,
    CreateSequence,
    CreateView,
    AlterTable,
    Drop,
    Commit,
    Rollback,
    Block,    // an anonymous block, whose statements are read and run one by one
    Call,     // a procedure call inside a block
    Null,     // NULL; inside a block
    SetRole,  // accepted and ignored: the embedded server has no roles
    AlterSession,
};

struct Statement {
    StatementType type = StatementType::Empty;
    std::unique_ptr<Select> select;
    std::unique_ptr<Insert> insert;
    std::unique_ptr<Update> update;
    std::unique_ptr<Delete> del;
    std::unique_ptr<CreateTable> createTable;
    std::unique_ptr<CreateIndex> createIndex;
    std::unique_ptr<CreateSequence> createSequence;
    std::unique_ptr<CreateView> createView;
    std::unique_ptr<AlterTable> alterTable;
    std::unique_ptr<Drop> drop;
    std::unique_ptr<Expr> call;         // a Call or Name expression
    std::string setting, settingValue;  // ALTER SESSION SET setting = value
    std::string text;                   // the statement's own text (inside a block: its slice)
};

}  // namespace ora
