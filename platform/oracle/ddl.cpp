// Translation of the schemas' DDL (tables, indexes, sequences, views) to SQLite. Every column keeps
// its Oracle type as declared type, so result columns know their kind; numbers and dates (day
// counts) are checked to be numeric, texts to fit their length, and a default is stored as the
// column stores a value. The constraints are written in ddl_constraints.cpp, ALTER TABLE in
// alter_table.cpp.
#include "platform/oracle/translator.h"

#include <algorithm>
#include <cmath>

#include "platform/oracle/ddl_impl.h"
#include "platform/oracle/formats.h"
#include "platform/oracle/implicit_conversions.h"
#include "platform/oracle/server.h"
#include "platform/oracle/sql_text.h"
#include "platform/oracle/sql_writer.h"
#include "platform/oracle/text.h"

namespace ora {

namespace {

// The most bytes a VARCHAR2 and a CHAR value take, whatever their length counts.
constexpr std::size_t kMaximumVarcharBytes = kMaximumText;
constexpr std::size_t kMaximumCharBytes = 2000;

// A sequence's bounds, Oracle's defaults for its direction where the statement gives none; its
// values stay whole numbers of 64 bits. A cycling sequence keeps fewer values ahead than one cycle
// gives.
void planSequence(const CreateSequence& sq, DdlPlan& plan) {
    const auto integer = [](const SequenceNumber& value, const char* what) {
        if (value.fraction)
            throw Error(4001, std::string("sequence parameter ") + what + " must be an integer");
        return value;
    };
    const SequenceNumber increment = integer(sq.increment, "INCREMENT");
    plan.increment = increment.whole;
    if (plan.increment == 0)
        throw Error(4002, "INCREMENT must be a non-zero integer");
    const bool ascending = plan.increment > 0;
    const auto bound = [&integer](const std::optional<SequenceNumber>& given, long long otherwise,
                                  const char* what) {
        if (!given)
            return otherwise;
        return std::clamp(integer(*given, what).whole, -kMaximumSequenceValue,
                          kMaximumSequenceValue);
    };
    plan.minimum = bound(sq.minimum, ascending ? 1 : -kMaximumSequenceValue, "MINVALUE");
    plan.maximum = bound(sq.maximum, ascending ? kMaximumSequenceValue : -1, "MAXVALUE");
    if (plan.minimum >= plan.maximum)
        throw Error(4004, "MINVALUE must be less than MAXVALUE");
    // The span and the step as whole numbers without a sign, which hold them however far apart.
    const auto span = static_cast<unsigned long long>(plan.maximum) -
                      static_cast<unsigned long long>(plan.minimum);
    const unsigned long long step = ascending ? static_cast<unsigned long long>(plan.increment)
                                              : 0 - static_cast<unsigned long long>(plan.increment);
    if (increment.beyond || step >= span)
        throw Error(4005, "INCREMENT must be less than MAXVALUE minus MINVALUE");
    const SequenceNumber start = sq.start ? integer(*sq.start, "START WITH")
                                          : SequenceNumber{ascending ? plan.minimum : plan.maximum};
    plan.start = start.whole;
    if (plan.start > plan.maximum || (start.beyond && plan.start > 0))
        throw Error(4008, "START WITH cannot be more than MAXVALUE");
    if (plan.start < plan.minimum || start.beyond)
        throw Error(4006, "START WITH cannot be less than MINVALUE");
    plan.cycle = sq.cycle;
    if (sq.cycle && sq.cache > 0 &&
        sq.cache >= std::ceil(static_cast<double>(span) / static_cast<double>(step)))
        throw Error(4013, "number to CACHE must be less than one cycle");
}

// The characters of a text, NULs counted, in the storage engine's own functions: its length()
// stops at the first NUL, but its instr() counts characters over them. A byte that no UTF-8 text
// holds (0xFF) put after the text is found one character past its end. The engine loads a
// constant at every run of a statement that checks the column; the byte the text's own CASE gives
// is made only where the text is counted.
std::string charactersCounted(const std::string& text) {
    const std::string sentinel = "CASE WHEN " + text + " IS NOT NULL THEN x'FF' END";
    return "(instr(" + text + " || " + sentinel + ", " + sentinel + ") - 1)";
}

// A text within its column's length: its bytes where the length counts bytes; else its characters
// and its bytes within the type's most, which a length of a quarter of the most cannot pass (a
// character takes four bytes at most). A text of no more bytes than the length fits without a
// count of its characters.
std::string lengthCheck(const ColumnDef& c, const std::string& name, std::size_t mostBytes) {
    const std::size_t characters = c.length > 0 ? static_cast<std::size_t>(c.length) : 1;
    const std::string bytes = "length(CAST(" + name + " AS BLOB))";
    std::string fitsBytes = bytes + " <= " + std::to_string(characters);
    if (c.lengthInBytes)
        return fitsBytes;
    std::string fitsCharacters = charactersCounted(name) + " <= " + std::to_string(characters);
    if (4 * characters > mostBytes)
        fitsCharacters =
            "(" + bytes + " <= " + std::to_string(mostBytes) + " AND " + fitsCharacters + ")";
    return fitsBytes + " OR " + fitsCharacters;
}

// A number literal's value as a column stores it: rounded to the column's scale, or as the text
// TO_CHAR writes of it; empty where the literal stands as it is.
std::string storedLiteral(const std::string& text, bool negative, const StoredColumn& column) {
    if (column.kind == Kind::Text) {
        long long whole = 0;
        const std::string number = (negative ? "-" : "") + text;
        return literal(readInteger(number, whole) ? std::to_string(whole)
                                                  : numberToText(readDecimalLiteral(number)));
    }
    if (column.scale == kUnscaled || column.kind != Kind::Number)
        return {};
    const std::size_t point = text.find('.');
    const std::size_t decimals = point == std::string::npos ? 0 : text.size() - point - 1;
    if (text.find_first_of("eE") == std::string::npos && column.scale >= 0 &&
        decimals <= static_cast<std::size_t>(column.scale))
        return {};
    const double value = readDecimalLiteral(text);
    return numberToText(roundDecimal(negative ? -value : value, column.scale));
}

// A default as the column stores a value. A number literal is stored so here, and the data file
// keeps a plain literal that the stock tools evaluate too; any other value is converted when a row
// takes it.
std::string storedDefault(const Expr& value, const Written& written, const StoredColumn& column) {
    requireStorable(written, column);
    const bool signedLiteral = value.type == ExprType::Unary && value.text != "NOT" &&
                               value.args[0]->type == ExprType::Number;
    const Expr& number = signedLiteral ? *value.args[0] : value;
    if (number.type != ExprType::Number)
        return storedValue(written, column);
    std::string stored = storedLiteral(number.text, signedLiteral && value.text == "-", column);
    return stored.empty() ? written.sql : stored;
}

}  // namespace

std::string declaredType(const ColumnDef& c) {
    const std::string& t = c.type;
    if (t == "NUMBER" || t == "NUMERIC" || t == "DECIMAL") {
        if (c.length == 0)
            return "NUMBER";
        // Appended piece by piece: GCC 12 at -O3 takes a text put before a temporary
        // (`"," + std::to_string(...)`) for an overlapping copy (-Wrestrict).
        std::string type = "NUMBER(";
        type += std::to_string(c.length);
        if (c.scale) {
            type += ',';
            type += std::to_string(*c.scale);
        }
        type += ')';
        return type;
    }
    if (t == "INTEGER" || t == "INT" || t == "SMALLINT")
        return "NUMBER(38)";
    if (t == "FLOAT")
        return "FLOAT";
    if (t == "VARCHAR2" || t == "VARCHAR" || t == "NVARCHAR2") {
        if (c.length <= 0)
            throw Error(906, "missing left parenthesis");
        if (static_cast<std::size_t>(c.length) > kMaximumVarcharBytes)
            throw Error(910, "specified length too long for its datatype");
        return "VARCHAR2(" + std::to_string(c.length) + ")";
    }
    if (t == "CHAR" || t == "NCHAR") {
        if (static_cast<std::size_t>(c.length) > kMaximumCharBytes)
            throw Error(910, "specified length too long for its datatype");
        return "CHAR(" + std::to_string(c.length > 0 ? c.length : 1) + ")";
    }
    if (t == "DATE" || t == "TIMESTAMP")
        return "DATE";
    if (t == "BLOB" || t == "RAW" || t == "LONG RAW")
        return "BLOB";
    return "CLOB";
}

std::string columnList(const std::vector<std::string>& columns) {
    std::string out = "(";
    for (std::size_t i = 0; i < columns.size(); ++i)
        out += (i ? ", " : "") + quoteName(columns[i]);
    return out + ")";
}

void requireSchema(const std::string& qualified, Catalog& catalog) {
    const std::string schema = qualified.substr(0, qualified.find('.'));
    if (!catalog.schemaExists(schema))
        throw Error(1918, "user '" + schema + "' does not exist");
}

std::string columnDefinition(const ColumnDef& c, SqlWriter& writer, std::string* defaultValue) {
    const std::string type = declaredType(c);
    const std::string name = quoteName(c.name);
    const Kind kind = kindOfDeclaredType(type.c_str());
    const int scale = declaredScale(type.c_str());
    std::string sql = name + " " + type;
    std::string stored = "NULL";
    if (c.defaultValue) {
        writer.writeClause(SqlWriter::Clause::Default);
        const Written w = writer.expression(*c.defaultValue, Scope{});
        writer.writeClause(SqlWriter::Clause::Statement);
        stored = storedDefault(*c.defaultValue, w, {kind, scale});
        sql += " DEFAULT (" + stored + ")";
    }
    if (defaultValue)
        *defaultValue = stored;
    if (c.notNull)
        sql += " NOT NULL";
    const bool bounded = scale != kUnscaled && c.length > scale;
    // A number or null only, in one comparison without a function: SQLite sorts every number
    // before every text, and the empty text before any other text or blob (null passes). The
    // bound of a number's digits refuses a text and a blob as well: what the engine stores there
    // it rounds first, which refuses a text that is no number (ORA-01722).
    if (kind == Kind::Date || (kind == Kind::Number && !bounded))
        sql +=
            " CONSTRAINT " +
            quoteName(std::string(kind == Kind::Date ? "ZELNA$DATE$" : "ZELNA$NUMBER$") + c.name) +
            " CHECK (" + name + " < '')";
    // Within the digits before the point, in two comparisons without a function: a whole
    // number's bound written whole, which the storage engine compares with its integers faster.
    if (bounded) {
        const int digits = c.length - scale;
        const std::string bound = scale <= 0 && digits <= 18
                                      ? "1" + std::string(static_cast<std::size_t>(digits), '0')
                                      : "1e" + std::to_string(digits);
        sql += " CONSTRAINT " + quoteName("ZELNA$PRECISION$" + c.name) + " CHECK (" + name +
               " > -" + bound + " AND " + name + " < " + bound + ")";
    } else if (kind == Kind::Number) {
        // Finite: a text that the storage engine reads as an infinity (1e999 is one).
        sql += " CONSTRAINT " + quoteName("ZELNA$FINITE$" + c.name) + " CHECK (" + name +
               " > -1e999 AND " + name + " < 1e999)";
    }
    const bool varchar = type.rfind("VARCHAR2", 0) == 0;
    if (varchar || type.rfind("CHAR", 0) == 0)
        sql += " CONSTRAINT " + quoteName("ZELNA$LENGTH$" + c.name) + " CHECK (" +
               lengthCheck(c, name, varchar ? kMaximumVarcharBytes : kMaximumCharBytes) + ")";
    return sql;
}

namespace {

DdlPlan createTable(const CreateTable& ct, Catalog& catalog) {
    DdlPlan plan;
    const std::string table = writable(qualify(ct.table, catalog));
    requireSchema(table, catalog);
    checkColumnCount(ct.columns.size());
    // The storage engine takes names that differ in case only for one.
    for (auto it = ct.columns.begin(); it != ct.columns.end(); ++it)
        if (std::any_of(ct.columns.begin(), it,
                        [&](const ColumnDef& c) { return sameName(c.name, it->name); }))
            throw Error(957, "duplicate column name");
    ColumnList columns;
    for (const ColumnDef& c : ct.columns)
        columns.emplace_back(c.name, kindOfDeclaredType(declaredType(c).c_str()));
    DefinedTable defined{table,
                         table.substr(0, table.find('.')),
                         ct.columns,
                         ct.temporary,
                         tableScope(ct.table.back(), std::move(columns)),
                         {}};
    // Every key is known before a foreign key of the table may reference one of them.
    std::vector<std::string> names;
    for (const TableConstraint& k : ct.constraints) {
        names.push_back(constraintName(k, defined, ct.table.back()));
        addConstraint(defined, k, names.back());
    }
    SqlWriter writer(catalog);
    std::string sql = quoteName(table) + " (";
    for (std::size_t i = 0; i < ct.columns.size(); ++i)
        sql += (i ? ", " : "") + columnDefinition(ct.columns[i], writer);
    // The data file keeps only checks that the stock tools can evaluate; one that needs the
    // engine's functions is kept by triggers instead (a temporary table's rows live in each
    // session's copy, which keeps every check).
    std::string stored = sql;
    std::vector<std::string> triggers, keyIndexes;
    writer.writeStored();
    writer.refuseSequenceValues();
    for (std::size_t i = 0; i < ct.constraints.size(); ++i) {
        WrittenConstraint written =
            writeConstraint(ct.constraints[i], names[i], defined, writer, catalog);
        sql += ", " + written.element;
        if (!written.keptByTriggers)
            stored += ", " + written.element;
        for (const std::string& check : written.notNull) {
            sql += ", " + check;
            stored += ", " + check;
        }
        auto& kept = ct.constraints[i].kind == TableConstraint::Check ? triggers : keyIndexes;
        kept.insert(kept.end(), written.statements.begin(), written.statements.end());
        plan.constraints.push_back(std::move(written.record));
    }
    sql += ")";
    stored += ")";
    if (!writer.binds().empty())
        throw Error(1027, "bind variables not allowed for data definition operations");
    plan.sql.push_back("CREATE TABLE " + stored);
    plan.sql.insert(plan.sql.end(), triggers.begin(), triggers.end());
    plan.sql.insert(plan.sql.end(), keyIndexes.begin(), keyIndexes.end());
    if (ct.temporary) {
        plan.temporaryTable = table;
        plan.temporaryCopy = "CREATE TEMP TABLE IF NOT EXISTS " + sql;
    }
    return plan;
}

}  // namespace

DdlPlan translateDdl(const Statement& st, Catalog& catalog) {
    switch (st.type) {
        case StatementType::CreateTable:
            return createTable(*st.createTable, catalog);
        case StatementType::CreateIndex: {
            const CreateIndex& ix = *st.createIndex;
            const std::string table = writable(qualify(ix.table, catalog));
            if (catalog.isView(table))
                throw Error(1702, "a view is not appropriate here");
            std::vector<std::string> indexName = ix.index;
            if (indexName.size() == 1)
                indexName.insert(indexName.begin(), table.substr(0, table.find('.')));
            SqlWriter writer(catalog);
            writer.writeStored();
            Scope scope;
            Source source;
            writer.tableReference(ix.table, "", source);
            if (source.columns.empty())
                throw Error(942, "table or view does not exist");
            scope.sources.push_back(source);
            std::string sql = std::string(ix.unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") +
                              quoteName(qualify(indexName, catalog)) + " ON " + quoteName(table) +
                              " (";
            for (std::size_t i = 0; i < ix.columns.size(); ++i) {
                sql += (i ? ", " : "") + writer.expression(*ix.columns[i].expr, scope).sql;
                if (ix.columns[i].descending)
                    sql += " DESC";
            }
            DdlPlan plan;
            plan.sql.push_back(sql + ")");
            plan.indexedTable = table;
            return plan;
        }
        case StatementType::AlterTable:
            return alterTable(*st.alterTable, catalog);
        case StatementType::CreateSequence: {
            DdlPlan plan;
            plan.sequence = qualify(st.createSequence->sequence, catalog);
            requireSchema(plan.sequence, catalog);
            planSequence(*st.createSequence, plan);
            return plan;
        }
        case StatementType::CreateView: {
            const CreateView& v = *st.createView;
            const std::string view = writable(qualify(v.view, catalog));
            requireSchema(view, catalog);
            SqlWriter writer(catalog);
            writer.refuseSequenceValues();
            ColumnList columns;
            const std::string select = writer.query(*v.query, nullptr, columns);
            if (!writer.binds().empty())
                throw Error(1027, "bind variables not allowed for data definition operations");
            DdlPlan plan;
            if (v.orReplace)
                plan.sql.push_back("DROP VIEW IF EXISTS " + quoteName(view));
            plan.sql.push_back("CREATE VIEW " + quoteName(view) + " AS " + select);
            // A view whose query reaches itself through other views is refused as it is made.
            plan.sql.push_back("EXPLAIN SELECT * FROM " + quoteName(view));
            return plan;
        }
        case StatementType::Drop: {
            const Drop& d = *st.drop;
            DdlPlan plan;
            std::vector<std::string> name = d.name;
            const std::string qualified = qualify(name, catalog);
            if (d.objectKind != "SEQUENCE")
                writable(qualified);
            // DROP TABLE names no view, and DROP VIEW no table; either its name as it is.
            if ((d.objectKind == "TABLE" || d.objectKind == "VIEW") &&
                (catalog.isView(qualified) != (d.objectKind == "VIEW") ||
                 catalog.tableColumns(qualified).empty()))
                throw Error(942, "table or view does not exist");
            if (d.objectKind == "INDEX" && !catalog.indexExists(qualified))
                throw Error(1418, "specified index does not exist");
            if (d.objectKind == "SEQUENCE") {
                plan.sequence = qualified;
                plan.dropSequence = true;
            } else {
                plan.sql.push_back("DROP " + d.objectKind + " " + quoteName(qualified));
                if (d.objectKind == "TABLE") {
                    plan.droppedTable = qualified;
                    plan.cascadeConstraints = d.cascadeConstraints;
                }
            }
            return plan;
        }
        default:
            throw Error(900, "invalid SQL statement");
    }
}

}  // namespace ora
