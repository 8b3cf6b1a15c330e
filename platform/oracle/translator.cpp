// Translation of queries and DML statements to SQLite.
#include "platform/oracle/translator.h"

#include <algorithm>

#include "platform/oracle/implicit_conversions.h"
#include "platform/oracle/server.h"
#include "platform/oracle/sql_text.h"
#include "platform/oracle/sql_writer.h"

namespace ora {

namespace {

// The column of `target` a statement stores into: its kind and the scale its numbers round to.
StoredColumn storedColumn(const std::string& column, const ColumnList& target,
                          const std::string& table, Catalog& catalog) {
    StoredColumn stored;
    for (const auto& [name, kind] : target)
        if (name == column)
            stored.kind = kind;
    stored.scale = catalog.columnScale(table, column);
    return stored;
}

// The parameter of a value that is a bind of its own (a parameter the statement names there
// only); npos for another value.
std::size_t ownParameter(const Expr& value, const Written& written, const SqlWriter& writer) {
    if (value.type != ExprType::Bind)
        return std::string::npos;
    const std::vector<std::string>& binds = writer.binds();
    const std::size_t parameter =
        static_cast<std::size_t>(std::find(binds.begin(), binds.end(), value.text) - binds.begin());
    return parameter < binds.size() && writer.uses(parameter) == 1 &&
                   written.sql == parameterMark(parameter + 1)
               ? parameter
               : std::string::npos;
}

// A value as the column stores it; one that is a bind of its own stored into a text column is
// left to the binding (Translation::boundAsText), and the kind of a bind stored whole is checked
// as it is bound (Translation::refusedKinds).
std::string storedInto(const Expr& value, const Written& written, const StoredColumn& column,
                       SqlWriter& writer, Translation& t) {
    if (value.type == ExprType::Bind)
        writer.storesBind(value.text, column.kind);
    const std::size_t parameter =
        column.kind == Kind::Text ? ownParameter(value, written, writer) : std::string::npos;
    if (parameter == std::string::npos)
        return storedValue(written, column);
    t.boundAsText.resize(writer.binds().size());
    t.boundAsText[parameter] = true;
    return written.sql;
}

// The VALUES list of an INSERT, and its form that leaves the rounding of the values that are a
// bind of their own to the binding.
void writeValues(const Insert& ins, const ColumnList& target, SqlWriter& writer, Translation& t) {
    Catalog& catalog = writer.catalog();
    const Scope scope;
    std::vector<Written> values;
    std::vector<StoredColumn> columns;
    for (std::size_t i = 0; i < ins.values.size(); ++i) {
        values.push_back(writer.expression(*ins.values[i], scope));
        columns.push_back(storedColumn(ins.columns.empty() ? target[i].first : ins.columns[i],
                                       target, t.targetTable, catalog));
    }
    std::vector<int> boundScales(writer.binds().size(), kUnscaled);
    bool anyBound = false;
    std::string rounded = t.sql;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string written = storedInto(*ins.values[i], values[i], columns[i], writer, t);
        const char* separator = i ? ", " : "";
        t.sql += separator + written;
        const std::size_t parameter = columns[i].scale != kUnscaled
                                          ? ownParameter(*ins.values[i], values[i], writer)
                                          : std::string::npos;
        if (parameter != std::string::npos) {
            boundScales[parameter] = columns[i].scale;
            anyBound = true;
        }
        rounded += separator + (parameter != std::string::npos ? values[i].sql : written);
    }
    t.sql += ")";
    if (!anyBound)
        return;
    t.boundRoundingSql = rounded + ")";
    t.boundScales = std::move(boundScales);
}

// The columns an INSERT names are the table's, each once.
void checkInsertColumns(const std::vector<std::string>& named, const ColumnList& target) {
    for (auto it = named.begin(); it != named.end(); ++it) {
        if (std::none_of(target.begin(), target.end(),
                         [&](const auto& column) { return column.first == *it; }))
            throw Error(904, "\"" + *it + "\": invalid identifier");
        if (std::find(named.begin(), it, *it) != it)
            throw Error(957, "duplicate column name");
    }
}

// The table a DML statement writes: a view is refused, for its rows are another table's.
std::string writtenTable(const std::vector<std::string>& name, Catalog& catalog) {
    std::string table = writable(qualify(name, catalog));
    if (catalog.isView(table))
        throw Error(1732, "data manipulation operation not legal on this view");
    return table;
}

// As many values as columns.
void checkValueCount(std::size_t values, std::size_t expected) {
    if (values < expected)
        throw Error(947, "not enough values");
    if (values > expected)
        throw Error(913, "too many values");
}

}  // namespace

Translation translateDml(const Statement& st, Catalog& catalog) {
    SqlWriter writer(catalog);
    Translation t;
    switch (st.type) {
        case StatementType::Select: {
            ColumnList columns;
            t.sql = writer.query(*st.select, nullptr, columns);
            for (const auto& column : columns)
                t.kinds.push_back(column.second);
            break;
        }
        case StatementType::Insert: {
            const Insert& ins = *st.insert;
            t.targetTable = writtenTable(ins.table, catalog);
            Source target;
            writer.tableReference(ins.table, "", target);
            if (target.columns.empty())
                throw Error(942, "table or view does not exist");
            checkInsertColumns(ins.columns, target.columns);
            const std::size_t expected =
                ins.columns.empty() ? target.columns.size() : ins.columns.size();
            t.sql = "INSERT INTO " + quoteName(t.targetTable);
            if (!ins.columns.empty()) {
                t.sql += " (";
                for (std::size_t i = 0; i < ins.columns.size(); ++i)
                    t.sql += (i ? ", " : "") + quoteName(ins.columns[i]);
                t.sql += ")";
            }
            if (ins.query) {
                std::vector<StoredColumn> stored;
                if (ins.columns.empty())
                    for (const auto& column : target.columns)
                        stored.push_back(
                            storedColumn(column.first, target.columns, t.targetTable, catalog));
                else
                    for (const std::string& column : ins.columns)
                        stored.push_back(
                            storedColumn(column, target.columns, t.targetTable, catalog));
                ColumnList columns;
                t.sql += " " + writer.query(*ins.query, nullptr, columns, &stored);
                checkValueCount(columns.size(), expected);
            } else {
                checkValueCount(ins.values.size(), expected);
                t.sql += " VALUES (";
                writeValues(ins, target.columns, writer, t);
            }
            break;
        }
        case StatementType::Update: {
            const Update& up = *st.update;
            t.targetTable = writtenTable(up.table, catalog);
            Scope scope;
            Source target;
            const std::string reference = writer.tableReference(up.table, up.alias, target);
            t.sql = "UPDATE " + reference + " SET ";
            t.updatedRowsSql = "SELECT " + quoteName(target.alias) + ".rowid";
            scope.sources.push_back(std::move(target));
            std::vector<Written> values;
            for (const auto& set : up.set)
                values.push_back(writer.expression(*set.second, scope));
            const std::string where =
                up.where ? " WHERE " + writer.condition(*up.where, scope).sql : "";
            for (std::size_t i = 0; i < up.set.size(); ++i) {
                const auto& [column, value] = up.set[i];
                if (namedButForCase(scope, {column}))
                    throw Error(904, "\"" + column + "\": invalid identifier");
                const StoredColumn stored =
                    storedColumn(column, scope.sources[0].columns, t.targetTable, catalog);
                const std::string written = storedInto(*value, values[i], stored, writer, t);
                t.sql += (i ? ", " : "") + quoteName(column) + " = " + written;
                t.updatedRowsSql += ", " + written;
                t.updatedColumns.push_back(column);
            }
            t.sql += where;
            t.updatedRowsSql += " FROM " + reference + where;
            t.readsTarget = writer.references(t.targetTable) > 1;
            break;
        }
        case StatementType::Delete: {
            const Delete& del = *st.del;
            t.targetTable = writtenTable(del.table, catalog);
            Scope scope;
            Source target;
            t.sql = "DELETE FROM " + writer.tableReference(del.table, del.alias, target);
            scope.sources.push_back(std::move(target));
            if (del.where)
                t.sql += " WHERE " + writer.condition(*del.where, scope).sql;
            break;
        }
        default:
            throw Error(900, "invalid SQL statement");
    }
    t.binds = writer.binds();
    t.refusedKinds = writer.refusedKinds();
    return t;
}

Translation translateExpressions(const std::vector<const Expr*>& expressions, Catalog& catalog) {
    SqlWriter writer(catalog);
    Translation t;
    Scope scope;
    t.sql = "SELECT ";
    for (std::size_t i = 0; i < expressions.size(); ++i) {
        Written w = writer.expression(*expressions[i], scope);
        t.sql += (i ? ", " : "") + w.sql;
        t.kinds.push_back(w.kind);
    }
    t.binds = writer.binds();
    return t;
}

}  // namespace ora
