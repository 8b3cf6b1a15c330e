// What a statement's plan reads whole, by the planner's own account, and which tables grow with
// a plant's history: the plan tests fail on a statement that reads every row of such a table.
#pragma once

#include <map>
#include <memory>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/oracle/server.h"

namespace plans {

// The qualified table that an alias (or an unaliased table's own name) names in the statement;
// empty for the rows of a subquery in FROM, whose own tables have steps of their own.
inline std::string tableOf(std::string_view sql, const std::string& alias) {
    const std::string text(sql);
    std::smatch found;
    const auto flags = std::regex::ECMAScript | std::regex::icase;
    if (std::regex_search(text, found,
                          std::regex("(ZELNA_[A-Z]+\\.[A-Z_$]+)\\s+" + alias + "\\b", flags)) ||
        std::regex_search(text, found, std::regex("(ZELNA_[A-Z]+\\." + alias + ")\\b", flags)))
        return found[1];
    return {};
}

// The tables of the statement whose every row a step of the plan reads: a scan of the table or
// of all of one of its indexes, or an index the planner builds over it for the statement, each
// with its step.
inline std::vector<std::pair<std::string, std::string>> tablesReadWhole(
    const std::vector<std::string>& plan, std::string_view sql) {
    static const std::regex wholeRead(
        "^(?:SCAN|SEARCH) ([A-Za-z_0-9]+)(?: USING AUTOMATIC|$| USING "
        "(?:COVERING )?INDEX \\S+$)");
    std::vector<std::pair<std::string, std::string>> read;
    for (const std::string& step : plan) {
        std::smatch found;
        if (!std::regex_search(step, found, wholeRead))
            continue;
        const std::string table = tableOf(sql, found[1]);
        if (!table.empty())
            read.emplace_back(table, step);
    }
    return read;
}

// Whether a table grows with the history: a long history's installation holds more than twice
// the rows of a one-month one. Each table is counted once.
class GrowingTables {
  public:
    GrowingTables(std::shared_ptr<ora::Installation> month,
                  std::shared_ptr<ora::Installation> history)
        : month_(std::move(month)), history_(std::move(history)) {}

    bool grows(const std::string& table) {
        const auto known = grows_.find(table);
        if (known != grows_.end())
            return known->second;
        return grows_[table] = rowsOf(history_, table) > 2 * rowsOf(month_, table);
    }

  private:
    static double rowsOf(const std::shared_ptr<ora::Installation>& installation,
                         const std::string& table) {
        ora::Session session(installation);
        auto count = session.execute("SELECT COUNT(*) FROM " + table);
        count->next();
        return count->value(0).number();
    }

    std::shared_ptr<ora::Installation> month_, history_;
    std::map<std::string, bool> grows_;
};

}  // namespace plans
