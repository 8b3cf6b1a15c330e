// Translation of the schemas' DDL (tables, indexes, sequences, views) to SQLite. Every column keeps
// its Oracle type as declared type, so result columns know their kind; numbers and dates (day
// counts) are checked to be numeric, texts to fit their length.
#include "platform/oracle/translator.h"

#include <algorithm>
#include <cmath>

#include "platform/oracle/server.h"
#include "platform/oracle/sql_text.h"
#include "platform/oracle/sql_writer.h"

namespace ora {

namespace {

std::string declaredType(const ColumnDef& c) {
    const std::string& t = c.type;
    if (t == "NUMBER" || t == "NUMERIC" || t == "DECIMAL") {
        if (c.length == 0)
            return "NUMBER";
        return "NUMBER(" + std::to_string(c.length) +
               (c.scale >= 0 ? "," + std::to_string(c.scale) : "") + ")";
    }
    if (t == "INTEGER" || t == "INT" || t == "SMALLINT")
        return "NUMBER(38)";
    if (t == "FLOAT")
        return "FLOAT";
    if (t == "VARCHAR2" || t == "VARCHAR" || t == "NVARCHAR2") {
        if (c.length <= 0)
            throw Error(906, "missing left parenthesis");
        return "VARCHAR2(" + std::to_string(c.length) + ")";
    }
    if (t == "CHAR" || t == "NCHAR")
        return "CHAR(" + std::to_string(c.length > 0 ? c.length : 1) + ")";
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

// A sequence's bounds, Oracle's defaults for its direction where the statement gives none; its
// values stay whole numbers that a double holds exactly. A cycling sequence keeps fewer values
// ahead than one cycle gives.
void planSequence(const CreateSequence& sq, DdlPlan& plan) {
    const auto integer = [](double value, const char* what) {
        if (value != std::trunc(value))
            throw Error(4001, std::string("sequence parameter ") + what + " must be an integer");
        return value;
    };
    plan.increment = integer(sq.increment, "INCREMENT");
    if (plan.increment == 0)
        throw Error(4002, "INCREMENT must be a non-zero integer");
    const bool ascending = plan.increment > 0;
    const auto bound = [&integer](const std::optional<double>& given, double otherwise,
                                  const char* what) {
        if (!given)
            return otherwise;
        return std::clamp(integer(*given, what), -kMaximumSequenceValue, kMaximumSequenceValue);
    };
    plan.minimum = bound(sq.minimum, ascending ? 1 : -kMaximumSequenceValue, "MINVALUE");
    plan.maximum = bound(sq.maximum, ascending ? kMaximumSequenceValue : -1, "MAXVALUE");
    if (plan.minimum >= plan.maximum)
        throw Error(4004, "MINVALUE must be less than MAXVALUE");
    if (std::fabs(plan.increment) >= plan.maximum - plan.minimum)
        throw Error(4005, "INCREMENT must be less than MAXVALUE minus MINVALUE");
    plan.start = integer(sq.start.value_or(ascending ? plan.minimum : plan.maximum), "START WITH");
    if (plan.start > plan.maximum)
        throw Error(4008, "START WITH cannot be more than MAXVALUE");
    if (plan.start < plan.minimum)
        throw Error(4006, "START WITH cannot be less than MINVALUE");
    plan.cycle = sq.cycle;
    if (sq.cycle && sq.cache > 0 &&
        sq.cache >= std::ceil((plan.maximum - plan.minimum) / std::fabs(plan.increment)))
        throw Error(4013, "number to CACHE must be less than one cycle");
}

// The characters of a text, NULs counted, in the storage engine's own functions: its length()
// stops at the first NUL, but its instr() counts characters over them. A byte that no UTF-8 text
// holds (0xFF) put after the text is found one character past its end.
std::string charactersCounted(const std::string& text) {
    return "(instr(" + text + " || x'FF', x'FF') - 1)";
}

// The triggers that keep a check the stock tools cannot evaluate: before a row is inserted or
// updated, the condition on its new values, false refusing it as a failed check does (true or
// null letting it pass).
void checkTriggers(const std::string& table, const std::vector<ColumnDef>& columns,
                   const std::string& constraint, const std::string& condition,
                   std::vector<std::string>& triggers) {
    std::string row;
    for (const ColumnDef& c : columns)
        row += (row.empty() ? "SELECT NEW." : ", NEW.") + quoteName(c.name) + " AS " +
               quoteName(c.name);
    const std::string failure =
        literal("ORA-02290: check constraint (" + constraint + ") violated");
    for (const char* event : {"INSERT", "UPDATE"})
        triggers.push_back("CREATE TRIGGER " + quoteName(constraint + "$" + event) + " BEFORE " +
                           event + " ON " + quoteName(table) + " FOR EACH ROW WHEN NOT (SELECT " +
                           condition + " FROM (" + row + ")) BEGIN SELECT RAISE(ABORT, " + failure +
                           "); END");
}

DdlPlan createTable(const CreateTable& ct, Catalog& catalog) {
    DdlPlan plan;
    const std::string table = writable(qualify(ct.table, catalog));
    requireSchema(table, catalog);
    const std::string owner = table.substr(0, table.find('.'));
    SqlWriter writer(catalog);
    Scope scope;
    Source self;
    self.alias = ct.table.back();
    for (const ColumnDef& c : ct.columns)
        self.columns.emplace_back(c.name, kindOfDeclaredType(declaredType(c).c_str()));
    scope.sources.push_back(self);

    std::string sql = quoteName(table) + " (";
    for (std::size_t i = 0; i < ct.columns.size(); ++i) {
        const ColumnDef& c = ct.columns[i];
        const std::string type = declaredType(c);
        const std::string name = quoteName(c.name);
        if (i)
            sql += ", ";
        sql += name;
        sql += " ";
        sql += type;
        if (c.defaultValue) {
            Written w = writer.expression(*c.defaultValue, scope);
            sql += " DEFAULT (" + w.sql + ")";
        }
        if (c.notNull)
            sql += " NOT NULL";
        const Kind kind = kindOfDeclaredType(type.c_str());
        // A number or null only, in one comparison without a function: SQLite sorts every number
        // before every text, and the empty text before any other text or blob (null passes).
        if (kind == Kind::Number || kind == Kind::Date)
            sql += " CONSTRAINT " +
                   quoteName(std::string(kind == Kind::Date ? "ZELNA$DATE$" : "ZELNA$NUMBER$") +
                             c.name) +
                   " CHECK (" + name + " < '')";
        // Within the digits before the point, in two comparisons without a function; a text or
        // blob fails the number check before it.
        const int scale = declaredScale(type.c_str());
        if (scale >= 0 && c.length > scale) {
            const std::string bound = "1e" + std::to_string(c.length - scale);
            sql += " CONSTRAINT " + quoteName("ZELNA$PRECISION$" + c.name) + " CHECK (" + name +
                   " > -" + bound + " AND " + name + " < " + bound + ")";
        }
        // Within its characters: a text of no more bytes than that fits without a count.
        if (type.rfind("VARCHAR2", 0) == 0 || type.rfind("CHAR", 0) == 0) {
            const std::string length = std::to_string(c.length > 0 ? c.length : 1);
            sql += " CONSTRAINT " + quoteName("ZELNA$LENGTH$" + c.name) + " CHECK (length(CAST(" +
                   name + " AS BLOB)) <= " + length + " OR " + charactersCounted(name) +
                   " <= " + length + ")";
        }
    }
    // The data file keeps only checks that the stock tools can evaluate; one that needs the
    // engine's functions is kept by triggers instead (a temporary table's rows live in each
    // session's copy, which keeps every check).
    std::string stored = sql;
    std::vector<std::string> triggers;
    writer.writeStored();
    writer.refuseSequenceValues();
    int unnamed = 0;
    for (const TableConstraint& k : ct.constraints) {
        std::string name =
            k.name.empty() ? "SYS_C_" + ct.table.back() + "_" + std::to_string(++unnamed) : k.name;
        std::string qualified = owner;
        qualified += ".";
        qualified += name;
        const std::size_t before = sql.size();
        bool keptByTriggers = false;
        sql += ", CONSTRAINT " + quoteName(name) + " ";
        std::string kind;
        switch (k.kind) {
            case TableConstraint::PrimaryKey:
                sql += "PRIMARY KEY " + columnList(k.columns);
                kind = "P";
                break;
            case TableConstraint::Unique:
                sql += "UNIQUE " + columnList(k.columns);
                kind = "U";
                break;
            case TableConstraint::ForeignKey:
                if (ct.temporary)
                    throw Error(14455,
                                "attempt to create referential integrity constraint on temporary "
                                "table");
                sql += "FOREIGN KEY " + columnList(k.columns) + " REFERENCES " +
                       quoteName(qualify(k.refTable, catalog));
                if (!k.refColumns.empty())
                    sql += " " + columnList(k.refColumns);
                if (!k.onDelete.empty())
                    sql += " ON DELETE " + k.onDelete;
                kind = "R";
                break;
            case TableConstraint::Check: {
                const std::string condition = writer.expression(*k.check, scope).sql;
                sql += "CHECK (" + condition + ")";
                kind = "C";
                keptByTriggers = condition.find("ora_") != std::string::npos;
                if (keptByTriggers && !ct.temporary)
                    checkTriggers(table, ct.columns, qualified, condition, triggers);
                break;
            }
        }
        if (!keptByTriggers)
            stored += sql.substr(before);
        plan.constraints.push_back({table, qualified, kind, joined(k.columns, ',')});
    }
    sql += ")";
    stored += ")";
    if (!writer.binds().empty())
        throw Error(1027, "bind variables not allowed for data definition operations");
    plan.sql.push_back("CREATE TABLE " + stored);
    plan.sql.insert(plan.sql.end(), triggers.begin(), triggers.end());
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
