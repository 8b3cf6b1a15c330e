// Translation of queries and DML statements to SQLite.
#include "platform/oracle/translator.h"

#include <algorithm>

#include "platform/oracle/server.h"
#include "platform/oracle/sql_writer.h"

namespace ora {

namespace {

// A value stored into a NUMBER(p,s) column is rounded to its scale, as Oracle stores it.
std::string roundedTo(const std::string& sql, int scale) {
    if (scale < 0)
        return sql;
    return "ora_round(" + sql + ", " + std::to_string(scale) + ")";
}

std::string stored(const std::string& sql, const std::string& table, const std::string& column,
                   Catalog& catalog) {
    return roundedTo(sql, catalog.columnScale(table, column));
}

// The VALUES list of an INSERT, and its form that leaves the rounding of the values that are a
// bind of their own (a parameter the statement names once) to the binding.
void writeValues(const Insert& ins, const ColumnList& target, SqlWriter& writer, Translation& t) {
    Catalog& catalog = writer.catalog();
    const Scope scope;
    std::vector<std::string> values;
    std::vector<int> scales;
    for (std::size_t i = 0; i < ins.values.size(); ++i) {
        values.push_back(writer.expression(*ins.values[i], scope).sql);
        scales.push_back(catalog.columnScale(
            t.targetTable, ins.columns.empty() ? target[i].first : ins.columns[i]));
    }
    const std::vector<std::string>& binds = writer.binds();
    std::vector<int> boundScales(binds.size(), -1);
    bool anyBound = false;
    std::string rounded = t.sql;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string written = roundedTo(values[i], scales[i]);
        const char* separator = i ? ", " : "";
        t.sql += separator + written;
        const std::size_t parameter =
            ins.values[i]->type == ExprType::Bind && scales[i] >= 0
                ? static_cast<std::size_t>(
                      std::find(binds.begin(), binds.end(), ins.values[i]->text) - binds.begin())
                : binds.size();
        const bool own = parameter < binds.size() && writer.uses(parameter) == 1 &&
                         values[i] == "?" + std::to_string(parameter + 1);
        if (own) {
            boundScales[parameter] = scales[i];
            anyBound = true;
        }
        rounded += separator + (own ? values[i] : written);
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
            t.targetTable = writable(qualify(ins.table, catalog));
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
                std::vector<int> scales;
                if (ins.columns.empty())
                    for (const auto& column : target.columns)
                        scales.push_back(catalog.columnScale(t.targetTable, column.first));
                else
                    for (const std::string& column : ins.columns)
                        scales.push_back(catalog.columnScale(t.targetTable, column));
                ColumnList columns;
                t.sql += " " + writer.query(*ins.query, nullptr, columns, &scales);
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
            t.targetTable = writable(qualify(up.table, catalog));
            Scope scope;
            Source target;
            t.sql = "UPDATE " + writer.tableReference(up.table, up.alias, target) + " SET ";
            scope.sources.push_back(std::move(target));
            for (std::size_t i = 0; i < up.set.size(); ++i)
                t.sql += (i ? ", " : "") + quoteName(up.set[i].first) + " = " +
                         stored(writer.expression(*up.set[i].second, scope).sql, t.targetTable,
                                up.set[i].first, catalog);
            if (up.where)
                t.sql += " WHERE " + writer.condition(*up.where, scope).sql;
            break;
        }
        case StatementType::Delete: {
            const Delete& del = *st.del;
            t.targetTable = writable(qualify(del.table, catalog));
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
