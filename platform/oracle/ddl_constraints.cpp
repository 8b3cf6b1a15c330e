// The constraints of a table's definition: their names, the checks Oracle makes of them when they
// are made (keys of the table's columns, one primary key, a foreign key to a parent's primary or
// unique key), and what keeps each in the data file: an element of the table's definition, an
// index for a unique key with nulls, triggers for a check that needs the engine's functions.
#include <algorithm>
#include <stdexcept>

#include "platform/oracle/ddl_impl.h"
#include "platform/oracle/server.h"
#include "platform/oracle/sql_text.h"

namespace ora {

namespace {

[[noreturn]] void invalidColumn(const std::string& column) {
    throw Error(904, "\"" + column + "\": invalid identifier");
}

// ORA-00957 for a list of a key's columns that names one twice.
void requireDistinct(const std::vector<std::string>& columns) {
    for (auto it = columns.begin(); it != columns.end(); ++it)
        if (std::find(columns.begin(), it, *it) != it)
            throw Error(957, "duplicate column name");
}

bool sameColumns(std::vector<std::string> a, std::vector<std::string> b) {
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

bool isKey(const CatalogConstraint& c) {
    return c.kind == 'P' || c.kind == 'U';
}

// The prefix of the checks that keep a primary key's columns not null, the column after it.
const std::string kKeyNotNull = "ZELNA$NOTNULL$";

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

// A check written with a column's definition names no other column of the table (ORA-02438).
void requireOwnColumn(const TableConstraint& k, const DefinedTable& t, SqlWriter& writer) {
    Scope own = t.scope;
    ColumnList& columns = own.sources.front().columns;
    columns.erase(std::remove_if(columns.begin(), columns.end(),
                                 [&](const auto& c) { return c.first != k.ofColumn; }),
                  columns.end());
    try {
        writer.expression(*k.check, own);
    } catch (const Error& e) {
        if (e.code() != 904)
            throw;
        writer.expression(*k.check, t.scope);
        throw Error(2438, "Column check constraint cannot reference other columns");
    }
}

// The parent's columns that a foreign key references: the parent a table whose rows every session
// sees (a view has no keys), each column it names the parent's, as many as the key's, and together
// the columns of one of the parent's primary or unique keys; without columns, the parent's primary
// key.
std::vector<std::string> checkReference(const TableConstraint& k, const DefinedTable& t,
                                        Catalog& catalog) {
    const std::string parent = qualify(k.refTable, catalog);
    std::vector<std::string> columns;
    std::vector<CatalogConstraint> keys;
    if (parent == t.table) {
        for (const ColumnDef& c : t.columns)
            columns.push_back(c.name);
        keys = t.constraints;
    } else {
        for (const auto& column : catalog.tableColumns(parent))
            columns.push_back(column.first);
        if (columns.empty())
            throw Error(942, "table or view does not exist");
        if (catalog.isTemporary(parent))
            throw Error(14455,
                        "attempt to create referential integrity constraint on temporary table");
        if (!catalog.isView(parent))
            keys = catalog.tableConstraints(parent);
    }
    keys.erase(std::remove_if(keys.begin(), keys.end(), [](const auto& c) { return !isKey(c); }),
               keys.end());
    for (const std::string& column : k.refColumns)
        if (std::find(columns.begin(), columns.end(), column) == columns.end())
            invalidColumn(column);
    requireDistinct(k.refColumns);
    std::vector<std::string> referenced = k.refColumns;
    if (referenced.empty()) {
        const auto primary = std::find_if(keys.begin(), keys.end(),
                                          [](const CatalogConstraint& c) { return c.kind == 'P'; });
        if (primary == keys.end())
            throw Error(2268, "referenced table does not have a primary key");
        referenced = primary->columns;
    }
    if (referenced.size() != k.columns.size())
        throw Error(2256, "number of referencing columns must match referenced columns");
    if (std::none_of(keys.begin(), keys.end(), [&](const CatalogConstraint& c) {
            return sameColumns(c.columns, referenced);
        }))
        throw Error(2270, "no matching unique or primary key for this column-list");
    return referenced;
}

}  // namespace

Scope tableScope(const std::string& alias, ColumnList columns) {
    Source self;
    self.alias = alias;
    self.columns = std::move(columns);
    Scope scope;
    scope.sources.push_back(std::move(self));
    return scope;
}

std::string constraintName(const TableConstraint& constraint, const DefinedTable& table,
                           const std::string& tableName) {
    if (!constraint.name.empty())
        return table.owner + "." + constraint.name;
    for (std::size_t unnamed = 1;; ++unnamed) {
        std::string name = table.owner + ".SYS_C_" + tableName + "_" + std::to_string(unnamed);
        if (std::none_of(table.constraints.begin(), table.constraints.end(),
                         [&](const CatalogConstraint& c) { return c.name == name; }))
            return name;
    }
}

void addConstraint(DefinedTable& table, const TableConstraint& constraint,
                   const std::string& qualifiedName) {
    for (const CatalogConstraint& c : table.constraints)
        if (c.name == qualifiedName)
            throw Error(2264, "name already used by an existing constraint");
    for (const std::string& column : constraint.columns)
        if (std::none_of(table.columns.begin(), table.columns.end(),
                         [&](const ColumnDef& c) { return c.name == column; }))
            invalidColumn(column);
    requireDistinct(constraint.columns);
    CatalogConstraint added{qualifiedName, 'C', constraint.columns};
    switch (constraint.kind) {
        case TableConstraint::PrimaryKey:
            added.kind = 'P';
            break;
        case TableConstraint::Unique:
            added.kind = 'U';
            break;
        case TableConstraint::ForeignKey:
            added.kind = 'R';
            break;
        case TableConstraint::Check:
        case TableConstraint::NotNull:
        case TableConstraint::Nullable:
            break;
    }
    for (const CatalogConstraint& c : table.constraints) {
        if (added.kind == 'P' && c.kind == 'P')
            throw Error(2260, "table can have only one primary key");
        if (isKey(added) && isKey(c) && sameColumns(c.columns, added.columns))
            throw Error(2261, "such unique or primary key already exists in the table");
    }
    table.constraints.push_back(std::move(added));
}

WrittenConstraint writeConstraint(const TableConstraint& k, const std::string& qualifiedName,
                                  const DefinedTable& t, SqlWriter& writer, Catalog& catalog) {
    WrittenConstraint out;
    const std::string name = qualifiedName.substr(qualifiedName.find('.') + 1);
    out.element = "CONSTRAINT " + quoteName(name) + " ";
    std::string kind;
    switch (k.kind) {
        case TableConstraint::PrimaryKey:
            out.element += "PRIMARY KEY " + columnList(k.columns);
            kind = "P";
            for (const std::string& column : k.columns)
                if (std::none_of(t.columns.begin(), t.columns.end(),
                                 [&](const ColumnDef& c) { return c.name == column && c.notNull; }))
                    out.notNull.push_back("CONSTRAINT " + quoteName(kKeyNotNull + column) +
                                          " CHECK (" + quoteName(column) + " IS NOT NULL)");
            break;
        case TableConstraint::Unique: {
            out.element += "UNIQUE " + columnList(k.columns);
            kind = "U";
            std::string index = nullableKeyIndex(t.table, qualifiedName, k.columns, t.columns);
            if (!index.empty() && !t.temporary)
                out.statements.push_back(std::move(index));
            break;
        }
        case TableConstraint::ForeignKey:
            if (t.temporary)
                throw Error(14455,
                            "attempt to create referential integrity constraint on temporary "
                            "table");
            out.referenced = checkReference(k, t, catalog);
            // The parent's columns are named even where the statement names none: its primary
            // key may be an index of its own, which the storage engine does not take for one.
            out.element += "FOREIGN KEY " + columnList(k.columns) + " REFERENCES " +
                           quoteName(qualify(k.refTable, catalog)) + " " +
                           columnList(out.referenced);
            if (!k.onDelete.empty())
                out.element += " ON DELETE " + k.onDelete;
            kind = "R";
            break;
        case TableConstraint::Check: {
            writer.writeClause(SqlWriter::Clause::Check);
            if (!k.ofColumn.empty())
                requireOwnColumn(k, t, writer);
            out.condition = writer.expression(*k.check, t.scope).sql;
            writer.writeClause(SqlWriter::Clause::Statement);
            out.element += "CHECK (" + out.condition + ")";
            kind = "C";
            out.keptByTriggers = out.condition.find("ora_") != std::string::npos;
            if (out.keptByTriggers && !t.temporary)
                checkTriggers(t.table, t.columns, qualifiedName, out.condition, out.statements);
            break;
        }
        case TableConstraint::NotNull:
            // A check of its own, which its name drops; the catalogue keeps its column, which a
            // failure names as a NOT NULL column's does.
            out.condition = quoteName(k.columns[0]) + " IS NOT NULL";
            out.element += "CHECK (" + out.condition + ")";
            kind = "C";
            break;
        case TableConstraint::Nullable:
            throw std::logic_error("a NULL constraint keeps nothing");
    }
    out.record = {t.table, qualifiedName, kind, joined(k.columns, ',')};
    return out;
}

bool keepsKeyNotNull(const std::string& constraint, const std::vector<std::string>& key) {
    return constraint.rfind(kKeyNotNull, 0) == 0 &&
           std::find(key.begin(), key.end(), constraint.substr(kKeyNotNull.size())) != key.end();
}

// A unique key of several columns, some of which may be null: the storage engine takes two rows
// whose keys hold nulls, where Oracle refuses those that hold the same values and nulls in the
// same columns (rows of nulls only aside). An index of the rows with a null in their key keeps
// that rule: each nullable column as its value and whether it is null.
std::string nullableKeyIndex(const std::string& table, const std::string& constraint,
                             const std::vector<std::string>& key,
                             const std::vector<ColumnDef>& columns) {
    std::string indexed, someNull, someValue;
    bool anyNotNull = false;
    for (const std::string& column : key) {
        const auto def = std::find_if(columns.begin(), columns.end(),
                                      [&](const ColumnDef& c) { return c.name == column; });
        const std::string name = quoteName(column);
        const bool notNull = def != columns.end() && def->notNull;
        anyNotNull = anyNotNull || notNull;
        indexed += (indexed.empty() ? "" : ", ") +
                   (notNull ? name : "ifnull(" + name + ", 0), " + name + " IS NULL");
        if (!notNull)
            someNull += (someNull.empty() ? "" : " OR ") + name + " IS NULL";
        someValue += (someValue.empty() ? "" : " OR ") + name + " IS NOT NULL";
    }
    if (key.size() < 2 || someNull.empty())
        return {};
    return "CREATE UNIQUE INDEX " + quoteName("ZELNA$UNIQUE$" + constraint) + " ON " +
           quoteName(table) + " (" + indexed + ") WHERE (" + someNull + ")" +
           (anyNotNull ? "" : " AND (" + someValue + ")");
}

}  // namespace ora
