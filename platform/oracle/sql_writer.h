// Writes parsed expressions and queries as SQLite text, resolving names against the query's
// sources and the installation (columns, pseudo columns, sequences, server routines) and working
// out the kind of each expression. Queries are written in sql_writer.cpp, expressions in
// sql_expressions.cpp, function calls in function_calls.cpp.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/oracle/ast.h"
#include "platform/oracle/translator.h"

namespace ora {

struct PlainFunction;

using ColumnList = std::vector<std::pair<std::string, Kind>>;

struct Source {
    std::string alias;
    ColumnList columns;
};

struct Scope {
    std::vector<Source> sources;
    const Scope* parent = nullptr;
};

struct Written {
    std::string sql;
    Kind kind = Kind::Null;  // Kind::Null when unknown
    // The kind is inferred from operands of unknown kind (":X + 1", NVL(:X, 0)): at run time it
    // may be another, so no type check refuses on it.
    bool presumed = false;
};

// A column that a statement stores values into: its kind, and the scale it rounds numbers to.
struct StoredColumn {
    Kind kind = Kind::Null;
    int scale = kUnscaled;
};

class SqlWriter {
  public:
    explicit SqlWriter(Catalog& catalog) : catalog_(catalog) {}

    // Writes the expressions that the data file keeps (checks, index keys): where the storage
    // engine's own functions give the same value, they stand for the engine's, so that the stock
    // tools evaluate them too.
    void writeStored() { stored_ = true; }
    // Writes a definition the installation keeps (a check, a view), where no sequence value is
    // drawn or read.
    void refuseSequenceValues() { ++sequenceRefusals_; }
    // The clause of a definition being written: a check names only its table's columns and no
    // system value (SYSDATE, USER), a default no column at all; neither holds a subquery, an
    // aggregate or a server routine.
    enum class Clause { Statement, Check, Default };
    void writeClause(Clause clause) { clause_ = clause; }

    Written expression(const Expr& e, const Scope& scope);
    // A WHERE, HAVING or ON condition, where no sequence value may be drawn or read.
    Written condition(const Expr& e, const Scope& scope);
    // A whole query; `columns` receives its result columns (names and kinds). With `stored`, each
    // result column i is the value stored[i] stores (the values an INSERT ... SELECT stores).
    std::string query(const Select& s, const Scope* parent, ColumnList& columns,
                      const std::vector<StoredColumn>* stored = nullptr);
    // A table reference with its alias: "ZELNA_PEC.T" AS "T"; fills the source of the scope.
    std::string tableReference(const std::vector<std::string>& name, const std::string& alias,
                               Source& source);

    // A call of one of the dialect's own functions, neither an aggregate nor a window function
    // nor a server routine: its value follows from its arguments alone.
    static bool isDialectFunction(const Expr& call);

    const std::vector<std::string>& binds() const { return binds_; }
    // How many times the statement names the table (qualified), in any of its queries.
    long references(const std::string& table) const {
        return std::count(tablesNamed_.begin(), tablesNamed_.end(), table);
    }
    // How many times the statement names parameter i (?i+1).
    int uses(std::size_t parameter) const { return uses_[parameter]; }
    // A bind stored whole into a column of `column`'s kind: a value the column cannot store (a
    // date into a NUMBER column, a number into a DATE one) is refused as it is bound.
    void storesBind(const std::string& name, Kind column);
    // For each parameter (fewer where the last ones refuse nothing), the kinds of value it refuses
    // as it is bound, as bits of kindBit.
    const std::vector<unsigned char>& refusedKinds() const { return refusedKinds_; }
    Catalog& catalog() { return catalog_; }

  private:
    Catalog& catalog_;
    bool stored_ = false;
    std::vector<std::string> binds_;
    std::vector<int> uses_;
    std::vector<unsigned char> refusedKinds_;
    std::vector<std::string> tablesNamed_;
    // NEXTVAL references: numbered in the statement, which has a serial of its own among all the
    // translations, so that the references of one row evaluation share one value.
    unsigned long long serial_ = 0;
    int nextvalReferences_ = 0;
    int skippableDepth_ = 0;    // parts of the expression a row's evaluation may skip
    int sequenceRefusals_ = 0;  // enclosing parts where Oracle takes no sequence value
    Clause clause_ = Clause::Statement;

    // Counts a part of the statement in `depth` while it is being written, when it is one of the
    // parts that `depth` counts (skippable ones, ones where no sequence value is drawn).
    class Counted {
      public:
        Counted(int& depth, bool counts) : depth_(depth), counted_(counts) {
            if (counted_)
                ++depth_;
        }
        ~Counted() {
            if (counted_)
                --depth_;
        }
        Counted(const Counted&) = delete;
        Counted& operator=(const Counted&) = delete;

      private:
        int& depth_;
        bool counted_;
    };

    unsigned long long statementSerial();

    std::string bind(const std::string& name);
    // A bind whose value keeps its kind (dates): a result column or a routine's argument.
    Written taggedBind(const std::string& name);
    // `presumed` receives for each result column whether its kind is presumed.
    std::string writeQuery(const Select& s, const Scope* parent, ColumnList& columns,
                           const std::vector<StoredColumn>* stored, std::vector<bool>& presumed);
    std::string simpleSelect(const Select& s, const Scope* parent, ColumnList& columns,
                             const std::vector<StoredColumn>* stored, std::vector<bool>& presumed);
    std::string orderBy(const std::vector<OrderItem>& items, const Scope& scope);
    std::string window(const WindowSpec& w, const Scope& scope);
    std::string frameBound(const FrameBound& bound, const Scope& scope);

    // Expressions, one kind each (sql_expressions.cpp).
    Written name(const Expr& e, const Scope& scope);
    // A column of the statement's sources, or a name the storage engine resolves, where the
    // clause being written allows one.
    Written columnName(std::string sql, Kind kind) const;
    void requireSubqueryAllowed() const;
    [[noreturn]] static void invalidIdentifier(const std::vector<std::string>& name);
    Written unary(const Expr& e, const Scope& scope);
    // A comparison; TRUNC(date column) = value as a range of the column's values.
    Written comparison(const Expr& e, const Scope& scope);
    Written caseExpression(const Expr& e, const Scope& scope);
    Written scalarSubquery(const Expr& e, const Scope& scope);
    Written exists(const Expr& e, const Scope& scope);
    Written inSubquery(const Expr& e, const Scope& scope);
    Written between(const Expr& e, const Scope& scope);
    Written like(const Expr& e, const Scope& scope);
    Written isNull(const Expr& e, const Scope& scope);
    Written chain(const Expr& e, const Scope& scope);
    // The steps from..to-1 of an additive chain, applied to `first`: a concatenation, or NUMBER
    // and date arithmetic.
    Written concatenation(const Written& first, const Expr& e, std::size_t from, std::size_t to,
                          const Scope& scope);
    Written arithmetic(const Written& first, const Expr& e, std::size_t from, std::size_t to,
                       const Scope& scope);
    Written inList(const Expr& e, const Scope& scope);

    // Function calls (function_calls.cpp).
    struct SpecialForm;  // a function written by code of its own
    static const SpecialForm* specialForm(std::string_view name);
    Written call(const Expr& e, const Scope& scope);
    Written aggregate(const Expr& e, const Scope& scope);
    Written plainCall(const PlainFunction& function, const Expr& e, const Scope& scope);
    Written nvl(const Expr& e, const Scope& scope);
    Written nvl2(const Expr& e, const Scope& scope);
    Written coalesce(const Expr& e, const Scope& scope);
    Written decode(const Expr& e, const Scope& scope);
    Written truncOrRound(const Expr& e, const Scope& scope);
    Written trim(const Expr& e, const Scope& scope);
    Written greatestOrLeast(const Expr& e, const Scope& scope);
    Written cast(const Expr& e, const Scope& scope);  // sql_casts.cpp
    int routineSlot(const std::vector<std::string>& name);
    Written routineCall(int slot, const Expr& e, const Scope& scope);
};

bool findColumn(const Scope& scope, const std::string& qualifier, const std::string& column,
                Kind& kind);
// Whether a column name (with its source's alias, when it has two parts) differs from one the
// scope knows in case only.
bool namedButForCase(const Scope& scope, const std::vector<std::string>& name);
// ORA-00932, a value of kind `got` where one of kind `expected` is wanted.
[[noreturn]] void inconsistentTypes(Kind expected, Kind got);

}  // namespace ora
