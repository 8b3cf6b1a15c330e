// The rows of one query, read whole, with their values found by column name; and how the
// bulletin's shared computations run their queries. The module runs them on its shared
// connection and the server routines on their own session, so that both compute the same rows
// from the same statements.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/oracle/server.h"

namespace bulletin {

class QueryRows {
  public:
    QueryRows() = default;
    QueryRows(std::vector<std::string> columns, std::vector<std::vector<ora::Value>> rows);

    std::size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }

    // A value of a row by its column's name, matched without regard to case; throws
    // std::out_of_range for a column the query does not have.
    const ora::Value& value(std::size_t row, std::string_view column) const;
    double number(std::size_t row, std::string_view column) const;     // null as 0
    std::string text(std::size_t row, std::string_view column) const;  // null as ""

  private:
    std::vector<std::string> columns_;
    std::vector<std::vector<ora::Value>> rows_;
};

// Runs a query with its named binds and returns its rows.
using RunQuery = std::function<QueryRows(std::string_view sql, const ora::Binds& binds)>;

// The rest of a cursor's rows.
QueryRows readRows(ora::Cursor& cursor);

// The rows that hold the same numbers in two columns, group by group in the order the rows first
// list them.
std::vector<std::vector<std::size_t>> groupsOf(const QueryRows& rows, std::string_view first,
                                               std::string_view second);

}  // namespace bulletin
