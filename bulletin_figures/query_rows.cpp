// Query rows read whole.
#include "bulletin_figures/query_rows.h"

#include <map>
#include <stdexcept>
#include <utility>

namespace bulletin {

QueryRows::QueryRows(std::vector<std::string> columns, std::vector<std::vector<ora::Value>> rows)
    : columns_(std::move(columns)), rows_(std::move(rows)) {}

const ora::Value& QueryRows::value(std::size_t row, std::string_view column) const {
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (ora::sameName(columns_[i], column))
            return rows_.at(row).at(i);
    throw std::out_of_range("column " + std::string(column) + " not found");
}

double QueryRows::number(std::size_t row, std::string_view column) const {
    const ora::Value& found = value(row, column);
    if (found.isNull())
        return 0;
    if (found.kind() != ora::Kind::Number)
        throw std::invalid_argument("column " + std::string(column) + " is not a number");
    return found.number();
}

std::string QueryRows::text(std::size_t row, std::string_view column) const {
    const ora::Value& found = value(row, column);
    if (found.isNull())
        return {};
    if (found.kind() != ora::Kind::Text)
        throw std::invalid_argument("column " + std::string(column) + " is not a text");
    return std::string(found.text());
}

QueryRows readRows(ora::Cursor& cursor) {
    std::vector<std::string> columns;
    for (const ora::Column& column : cursor.columns())
        columns.push_back(column.name);
    std::vector<std::vector<ora::Value>> rows;
    while (cursor.next()) {
        std::vector<ora::Value>& row = rows.emplace_back();
        for (std::size_t i = 0; i < columns.size(); ++i)
            row.push_back(cursor.value(i));
    }
    return QueryRows(std::move(columns), std::move(rows));
}

std::vector<std::vector<std::size_t>> groupsOf(const QueryRows& rows, std::string_view first,
                                               std::string_view second) {
    std::map<std::pair<double, double>, std::size_t> groupOf;
    std::vector<std::vector<std::size_t>> groups;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::pair key(rows.number(i, first), rows.number(i, second));
        const auto [found, added] = groupOf.try_emplace(key, groups.size());
        if (added)
            groups.emplace_back();
        groups[found->second].push_back(i);
    }
    return groups;
}

}  // namespace bulletin
