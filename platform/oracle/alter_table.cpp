// Translation of ALTER TABLE: columns added after the table's last, with their defaults given to
// the rows it holds; constraints added, each refused while a row of the table breaks it; and a
// constraint dropped. A check or a foreign key is an element of the table's definition, as
// CREATE TABLE writes it; an added primary or unique key is a unique index of its own.
#include <algorithm>

#include "platform/oracle/ddl_impl.h"
#include "platform/oracle/server.h"
#include "platform/oracle/sql_text.h"

namespace ora {

namespace {

using Refusal = TableAlteration::Refusal;

// The prefix of the index that keeps a primary or unique key an ALTER TABLE added.
const std::string kKeyIndex = "ZELNA$KEY$";

const char* const kMandatoryColumn = "table must be empty to add mandatory (NOT NULL) column";

std::string joinedNames(const std::vector<std::string>& columns, const std::string& qualifier,
                        const char* separator) {
    std::string out;
    for (const std::string& column : columns)
        out += (out.empty() ? "" : separator) + qualifier + quoteName(column);
    return out;
}

// The refusal of a key that two rows share: rows whose key columns are all null aside, and those
// with the same values and nulls in the same columns alike.
Refusal duplicateKeys(const std::string& table, const std::vector<std::string>& key,
                      const std::string& name, bool primary) {
    std::string someValue;
    for (const std::string& column : key)
        someValue += (someValue.empty() ? "" : " OR ") + quoteName(column) + " IS NOT NULL";
    const std::string query = "SELECT 1 FROM " + quoteName(table) + " WHERE " + someValue +
                              " GROUP BY " + joinedNames(key, "", ", ") + " HAVING COUNT(*) > 1";
    if (primary)
        return {query, 2437, "cannot validate (" + name + ") - primary key violated"};
    return {query, 2299, "cannot validate (" + name + ") - duplicate keys found"};
}

// The refusal of a foreign key that a row's key, none of its columns null, finds no parent for.
Refusal orphanRows(const std::string& table, const TableConstraint& k,
                   const std::vector<std::string>& referenced, const std::string& parent,
                   const std::string& name) {
    const std::string child = "\"ZELNA$CHILD\".", parentAlias = "\"ZELNA$PARENT\".";
    std::string matches;
    for (std::size_t i = 0; i < k.columns.size(); ++i)
        matches += (i ? " AND " : "") + parentAlias + quoteName(referenced[i]) + " = " + child +
                   quoteName(k.columns[i]);
    const std::string query = "SELECT 1 FROM " + quoteName(table) + " AS \"ZELNA$CHILD\" WHERE " +
                              joinedNames(k.columns, child, " IS NOT NULL AND ") +
                              " IS NOT NULL AND NOT EXISTS (SELECT 1 FROM " + quoteName(parent) +
                              " AS \"ZELNA$PARENT\" WHERE " + matches + ")";
    return {query, 2298, "cannot validate (" + name + ") - parent keys not found"};
}

void addColumns(const AlterTable& alter, const std::string& table, std::vector<ColumnDef>& shape,
                ColumnList& columns, SqlWriter& writer, TableAlteration& a) {
    for (const ColumnDef& c : alter.added.columns) {
        if (std::any_of(shape.begin(), shape.end(),
                        [&](const ColumnDef& column) { return sameName(column.name, c.name); }))
            throw Error(1430, "column being added already exists in table");
        std::string value;
        a.columns.push_back(columnDefinition(c, writer, &value));
        if (value != "NULL")
            a.fills.push_back("UPDATE " + quoteName(table) + " SET " + quoteName(c.name) + " = (" +
                              value + ")");
        else if (c.notNull)
            a.refusals.push_back({"SELECT 1 FROM " + quoteName(table), 1758, kMandatoryColumn});
        ColumnDef added;
        added.name = c.name;
        added.notNull = c.notNull;
        shape.push_back(std::move(added));
        columns.emplace_back(c.name, kindOfDeclaredType(declaredType(c).c_str()));
    }
}

void addConstraints(const AlterTable& alter, DefinedTable& defined, SqlWriter& writer,
                    Catalog& catalog, DdlPlan& plan) {
    TableAlteration& a = *plan.alteration;
    const std::string& table = defined.table;
    const std::string alias = quoteName(alter.table.back());
    writer.writeStored();
    writer.refuseSequenceValues();
    for (const TableConstraint& k : alter.added.constraints) {
        const std::string name = constraintName(k, defined, alter.table.back());
        addConstraint(defined, k, name);
        WrittenConstraint written = writeConstraint(k, name, defined, writer, catalog);
        switch (k.kind) {
            case TableConstraint::PrimaryKey:
            case TableConstraint::Unique: {
                const bool primary = k.kind == TableConstraint::PrimaryKey;
                if (primary)
                    a.refusals.push_back(
                        {"SELECT 1 FROM " + quoteName(table) + " WHERE " +
                             joinedNames(k.columns, "", " IS NULL OR ") + " IS NULL",
                         1449, "column contains NULL values; cannot alter to NOT NULL"});
                a.constraints.insert(a.constraints.end(), written.notNull.begin(),
                                     written.notNull.end());
                a.refusals.push_back(duplicateKeys(table, k.columns, name, primary));
                plan.sql.push_back("CREATE UNIQUE INDEX " + quoteName(kKeyIndex + name) + " ON " +
                                   quoteName(table) + " " + columnList(k.columns));
                break;
            }
            case TableConstraint::ForeignKey:
                a.refusals.push_back(
                    orphanRows(table, k, written.referenced, qualify(k.refTable, catalog), name));
                a.constraints.push_back(written.element);
                break;
            case TableConstraint::Check:
                a.refusals.push_back(
                    {"SELECT 1 FROM " + quoteName(table) + " AS " + alias + " WHERE NOT (" +
                         written.condition + ")",
                     2293, "cannot validate (" + name + ") - check constraint violated"});
                if (!written.keptByTriggers)
                    a.constraints.push_back(written.element);
                break;
            case TableConstraint::NotNull:
                // Of a column being added: its rows hold its default.
                a.refusals.push_back(
                    {"SELECT 1 FROM " + quoteName(table) + " WHERE NOT (" + written.condition + ")",
                     1758, kMandatoryColumn});
                a.constraints.push_back(written.element);
                break;
            case TableConstraint::Nullable:
                break;
        }
        plan.sql.insert(plan.sql.end(), written.statements.begin(), written.statements.end());
        plan.constraints.push_back(std::move(written.record));
    }
}

// The constraint the statement drops, its statements beside the definition dropped with it.
void dropConstraint(const AlterTable& alter, const std::vector<CatalogConstraint>& constraints,
                    const std::string& owner, DdlPlan& plan) {
    const auto found =
        std::find_if(constraints.begin(), constraints.end(), [&](const CatalogConstraint& c) {
            switch (alter.action) {
                case AlterTable::DropPrimaryKey:
                    return c.kind == 'P';
                case AlterTable::DropUnique: {
                    std::vector<std::string> a = c.columns, b = alter.unique;
                    std::sort(a.begin(), a.end());
                    std::sort(b.begin(), b.end());
                    return c.kind == 'U' && a == b;
                }
                default:
                    return c.name == owner + "." + alter.constraint;
            }
        });
    if (found == constraints.end()) {
        if (alter.action == AlterTable::DropPrimaryKey)
            throw Error(2441, "Cannot drop nonexistent primary key");
        if (alter.action == AlterTable::DropUnique)
            throw Error(2442, "Cannot drop nonexistent unique key");
        throw Error(2443, "Cannot drop constraint  - nonexistent constraint");
    }
    TableAlteration& a = *plan.alteration;
    a.dropped = found->name;
    a.cascade = alter.cascade;
    if (found->kind == 'P' || found->kind == 'U') {
        a.droppedKey = found->columns;
        a.droppedPrimary = found->kind == 'P';
        for (const char* prefix : {"ZELNA$KEY$", "ZELNA$UNIQUE$"})
            plan.sql.push_back("DROP INDEX IF EXISTS " + quoteName(prefix + found->name));
    } else if (found->kind == 'C') {
        for (const char* event : {"$INSERT", "$UPDATE"})
            plan.sql.push_back("DROP TRIGGER IF EXISTS " + quoteName(found->name + event));
    }
}

}  // namespace

DdlPlan alterTable(const AlterTable& alter, Catalog& catalog) {
    const std::string table = writable(qualify(alter.table, catalog));
    ColumnList columns = catalog.tableColumns(table);
    if (columns.empty() || catalog.isView(table))
        throw Error(942, "table or view does not exist");
    DdlPlan plan;
    plan.alteration.emplace();
    plan.alteration->table = table;
    const std::string owner = table.substr(0, table.find('.'));
    std::vector<CatalogConstraint> constraints = catalog.tableConstraints(table);
    if (alter.action != AlterTable::Add) {
        dropConstraint(alter, constraints, owner, plan);
        return plan;
    }
    std::vector<ColumnDef> shape;
    for (const auto& column : columns) {
        ColumnDef c;
        c.name = column.first;
        shape.push_back(std::move(c));
    }
    SqlWriter writer(catalog);
    addColumns(alter, table, shape, columns, writer, *plan.alteration);
    checkColumnCount(columns.size());
    DefinedTable defined{table,
                         owner,
                         shape,
                         false,
                         tableScope(alter.table.back(), std::move(columns)),
                         std::move(constraints)};
    addConstraints(alter, defined, writer, catalog, plan);
    if (!writer.binds().empty())
        throw Error(1027, "bind variables not allowed for data definition operations");
    return plan;
}

}  // namespace ora
