// The parts of the DDL translation that CREATE TABLE (ddl.cpp) and ALTER TABLE (alter_table.cpp)
// share: a column's definition, and a constraint's with the checks of its keys and of the key a
// foreign key references (ddl_constraints.cpp).
#pragma once

#include <string>
#include <vector>

#include "platform/oracle/ast.h"
#include "platform/oracle/sql_writer.h"
#include "platform/oracle/translator.h"

namespace ora {

DdlPlan alterTable(const AlterTable& alter, Catalog& catalog);

// A column as the data file defines it: its name, declared type, default, NOT NULL and the checks
// of its kind.
// `defaultValue`, where given, receives the default's value as the column stores it ("NULL"
// without one).
std::string columnDefinition(const ColumnDef& column, SqlWriter& writer,
                             std::string* defaultValue = nullptr);
// The declared type the data file keeps for a column ("NUMBER(10,2)", "VARCHAR2(40)").
std::string declaredType(const ColumnDef& column);
// ORA-01918 for a table or sequence of a schema that does not exist.
void requireSchema(const std::string& qualified, Catalog& catalog);
std::string columnList(const std::vector<std::string>& columns);

// The table that constraints are defined on.
struct DefinedTable {
    std::string table;  // qualified: "ZELNA_PEC.BOLETIM_ABATE"
    std::string owner;  // "ZELNA_PEC"
    const std::vector<ColumnDef>& columns;
    bool temporary = false;
    Scope scope;  // its columns, for its checks
    // Its constraints, those being made with them: their names and its keys.
    std::vector<CatalogConstraint> constraints;
};

// The table's columns as a check's scope sees them.
Scope tableScope(const std::string& alias, ColumnList columns);

// The qualified name a constraint is known by: its own, or one made up for an unnamed one that
// no constraint of the table has.
std::string constraintName(const TableConstraint& constraint, const DefinedTable& table,
                           const std::string& tableName);

// Takes a constraint among the table's, refusing what Oracle refuses when it is made: a name the
// table's constraints have (ORA-02264), a column the table lacks or one named twice (ORA-00904,
// ORA-00957), a second primary key (ORA-02260) or a key of the columns of another (ORA-02261).
void addConstraint(DefinedTable& table, const TableConstraint& constraint,
                   const std::string& qualifiedName);

// What a constraint adds to its table: the element of the table's definition, whether triggers
// keep it instead (a check that needs the engine's functions), the statements that keep it beside
// the definition, and its row of the catalogue. A foreign key is refused unless it references a
// primary or unique key of a table, column for column (ORA-00942, ORA-00904, ORA-02256,
// ORA-02268, ORA-02270).
struct WrittenConstraint {
    std::string element;
    bool keptByTriggers = false;
    std::vector<std::string> statements;
    DdlPlan::Constraint record;
    std::string condition;                // a check's
    std::vector<std::string> referenced;  // the parent's columns a foreign key references
    // A primary key's: the checks that keep its columns not null (none where a column is
    // declared NOT NULL), elements of the table's definition, dropped with the key.
    std::vector<std::string> notNull;
};
WrittenConstraint writeConstraint(const TableConstraint& constraint,
                                  const std::string& qualifiedName, const DefinedTable& table,
                                  SqlWriter& writer, Catalog& catalog);

// The index that keeps Oracle's rule for a unique key of several columns with nulls; empty
// where no column of the key may be null.
std::string nullableKeyIndex(const std::string& table, const std::string& constraint,
                             const std::vector<std::string>& key,
                             const std::vector<ColumnDef>& columns);

}  // namespace ora
